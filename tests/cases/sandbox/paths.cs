// The guarded opener of the safe deliverable: every step of the path check,
// in order, with the name it reports; accepted names are opened cleaned (a
// missing file then shows the name the runtime was given).
// library: Vesk
// banner:
// expect: Executing sandbox/paths.cs.
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
// expect: -- cleaned and accepted
// expect: ok nil "Add-Ons/Foo/notes.txt: No such file or directory" 2
// expect: ok nil "Add-Ons/Foo/notes.txt: No such file or directory" 2
// expect: ok nil "Saves/a b.txt: No such file or directory" 2
// expect: ok nil "lualib/x.lua: No such file or directory" 2
// expect: ok nil "base/console.txt: No such file or directory" 2
// expect: ok nil "base/com10.txt: No such file or directory" 2
// expect: -- characters
// expect: ok nil "Filename '\x09Add-Ons/x.txt' contains invalid character '\x09' at position 1"
// expect: ok nil "Filename 'Add-Ons/\xC3\xA9.txt' contains invalid character '\xC3' at position 9"
// expect: ok nil "Filename 'Add-Ons/x.txt\x00.lua' contains invalid character '\x00' at position 14"
// expect: ok nil "Filename 'C:/x.txt' contains invalid character ':' at position 2"
// expect: ok nil "Filename 'Add-Ons/%00.txt' contains invalid character '%' at position 9"
// expect: -- sequences
// expect: ok nil "Filename '/etc/passwd.txt' contains invalid sequence"
// expect: ok nil "Filename './Add-Ons/x.txt' contains invalid sequence"
// expect: ok nil "Filename '.hidden.txt' contains invalid sequence"
// expect: ok nil "Filename 'Add-Ons/../../x.txt' contains invalid sequence"
// expect: ok nil "Filename 'Add-Ons/../x.txt' contains invalid sequence"
// expect: ok nil "Filename '../x.txt' contains invalid sequence"
// expect: ok nil "Filename 'Add-Ons/...txt' contains invalid sequence"
// expect: -- device names
// expect: ok nil "Filename 'Saves/CON.txt' contains device name 'CON.txt'"
// expect: ok nil "Filename 'add-ons/Aux/x.txt' contains device name 'Aux'"
// expect: ok nil "Filename 'config/Com1' contains device name 'Com1'"
// expect: ok nil "Filename 'base/lpt9.log.txt' contains device name 'lpt9.log.txt'"
// expect: ok nil "Filename 'base/nul .txt' contains device name 'nul .txt'"
// expect: -- directories
// expect: ok nil "filename is in disallowed directory nil"
// expect: ok nil "filename is in disallowed directory nil"
// expect: ok nil "filename is in disallowed directory modules"
// expect: ok nil "filename is in disallowed directory Add-Ons "
// expect: ok nil "filename is in disallowed directory lualib"
// expect: ok nil "filename is in disallowed directory LuaLib"
// expect: -- extensions
// expect: ok nil "Filename 'Add-Ons/Foo/run.EXE' has disallowed extension 'EXE'"
// expect: ok nil "Filename 'Add-Ons/Foo/run.Sh' has disallowed extension 'Sh'"
// expect: ok nil "Filename 'Add-Ons/Foo/README' has disallowed extension ''"
// expect: ok nil "Filename 'Add-Ons/Foo/x.' has disallowed extension ''"
// expect: ok nil "Filename 'Add-Ons/v1.2/README' has disallowed extension ''"
// expect: ok nil "Add-Ons/Foo/x.exe.txt: No such file or directory" 2
// expect: -- modes
// expect: ok nil "File mode 'rw' is not one of r, w, a with optional + and b"
// expect: ok nil "File mode 'r+bb' is not one of r, w, a with optional + and b"
// expect: ok nil "File mode of type table is not one of r, w, a with optional + and b"
// expect: ok nil "Add-Ons/x.txt: No such file or directory" 2
// expect: -- a real file
// expect: ok "file" "PK" true
// expect: -- not a name
// expect: error: "io.open: argument #1: file name must be a string"
// expect: ok nil "filename is in disallowed directory nil"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
function open(%name, %mode) { luacall("t", "return _vesk_io_open(" @ %name @ ", " @ %mode @ ")"); }

echo("-- cleaned and accepted");
open("[[Add-Ons\\Foo\\notes.txt]]", "nil");
open("[[Add-Ons\\Foo\\notes.txt]]", "[[w]]");
open("[[  Saves/a b.txt  ]]", "[[a+]]");
open("[[lualib/x.lua]]", "[[rb]]");
open("[[base/console.txt]]", "nil");
open("[[base/com10.txt]]", "nil");
echo("-- characters");
open("[[\tAdd-Ons/x.txt]]", "nil");
open("\"Add-Ons/\\195\\169.txt\"", "nil");
open("\"Add-Ons/x.txt\\0.lua\"", "nil");
open("[[C:/x.txt]]", "nil");
open("[[Add-Ons/%00.txt]]", "nil");
echo("-- sequences");
open("[[/etc/passwd.txt]]", "nil");
open("[[./Add-Ons/x.txt]]", "nil");
open("[[.hidden.txt]]", "nil");
open("[[Add-Ons/../../x.txt]]", "nil");
open("[[Add-Ons\\..\\x.txt]]", "nil");
open("[[  ../x.txt]]", "nil");
open("[[Add-Ons/...txt]]", "nil");
echo("-- device names");
open("[[Saves/CON.txt]]", "nil");
open("[[add-ons/Aux/x.txt]]", "[[w]]");
open("[[config/Com1]]", "nil");
open("[[base/lpt9.log.txt]]", "nil");
open("[[base/nul .txt]]", "nil");
echo("-- directories");
open("[[notes.txt]]", "nil");
open("[[]]", "nil");
open("[[modules/x.lua]]", "nil");
open("[[Add-Ons /x.txt]]", "nil");
open("[[lualib/x.lua]]", "[[r+]]");
open("[[LuaLib/x.lua]]", "[[w]]");
echo("-- extensions");
open("[[Add-Ons/Foo/run.EXE]]", "nil");
open("[[Add-Ons/Foo/run.Sh]]", "nil");
open("[[Add-Ons/Foo/README]]", "nil");
open("[[Add-Ons/Foo/x.]]", "nil");
open("[[Add-Ons/v1.2/README]]", "nil");
open("[[Add-Ons/Foo/x.exe.txt]]", "nil");
echo("-- modes");
open("[[Add-Ons/x.txt]]", "[[rw]]");
open("[[Add-Ons/x.txt]]", "[[r+bb]]");
open("[[Add-Ons/x.txt]]", "{}");
open("[[Add-Ons/x.txt]]", "[[r+b]]");
echo("-- a real file");
luacall("t", "local f = _vesk_io_open([[Add-Ons/Vesk_LuaFiles.zip]], [[rb]]) return io.type(f), f:read(2), f:close()");
echo("-- not a name");
luacall("t", "return io.open({})");
luacall("t", "return _vesk_io_open(42)");
