// The guarded opener of the safe deliverable: every step of the path check,
// in order, with the name it reports; accepted names are opened cleaned (a
// missing file then shows the name the runtime was given).
// library: Vesk
// banner:
// expect: Executing sandbox/paths.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function open(%name, %mode) { luacall("t", "return _vesk_io_open(" @ %name @ ", " @ %mode @ ")"); }

echo("-- cleaned and accepted");
// expect: -- cleaned and accepted
open("[[Add-Ons\\Foo\\notes.txt]]", "nil");
// expect: ok nil "Add-Ons/Foo/notes.txt: No such file or directory" 2
open("[[Add-Ons\\Foo\\notes.txt]]", "[[w]]");
// expect: ok nil "Add-Ons/Foo/notes.txt: No such file or directory" 2
open("[[  Saves/a b.txt  ]]", "[[a+]]");
// expect: ok nil "Saves/a b.txt: No such file or directory" 2
open("[[lualib/x.lua]]", "[[rb]]");
// expect: ok nil "lualib/x.lua: No such file or directory" 2
open("[[base/console.txt]]", "nil");
// expect: ok nil "base/console.txt: No such file or directory" 2
open("[[base/com10.txt]]", "nil");
// expect: ok nil "base/com10.txt: No such file or directory" 2
echo("-- characters");
// expect: -- characters
open("[[\tAdd-Ons/x.txt]]", "nil");
// expect: ok nil "Filename '\x09Add-Ons/x.txt' contains invalid character '\x09' at position 1"
open("\"Add-Ons/\\195\\169.txt\"", "nil");
// expect: ok nil "Filename 'Add-Ons/\xC3\xA9.txt' contains invalid character '\xC3' at position 9"
open("\"Add-Ons/x.txt\\0.lua\"", "nil");
// expect: ok nil "Filename 'Add-Ons/x.txt\x00.lua' contains invalid character '\x00' at position 14"
open("[[C:/x.txt]]", "nil");
// expect: ok nil "Filename 'C:/x.txt' contains invalid character ':' at position 2"
open("[[Add-Ons/%00.txt]]", "nil");
// expect: ok nil "Filename 'Add-Ons/%00.txt' contains invalid character '%' at position 9"
echo("-- sequences");
// expect: -- sequences
open("[[/etc/passwd.txt]]", "nil");
// expect: ok nil "Filename '/etc/passwd.txt' contains invalid sequence"
open("[[./Add-Ons/x.txt]]", "nil");
// expect: ok nil "Filename './Add-Ons/x.txt' contains invalid sequence"
open("[[.hidden.txt]]", "nil");
// expect: ok nil "Filename '.hidden.txt' contains invalid sequence"
open("[[Add-Ons/../../x.txt]]", "nil");
// expect: ok nil "Filename 'Add-Ons/../../x.txt' contains invalid sequence"
open("[[Add-Ons\\..\\x.txt]]", "nil");
// expect: ok nil "Filename 'Add-Ons/../x.txt' contains invalid sequence"
open("[[  ../x.txt]]", "nil");
// expect: ok nil "Filename '../x.txt' contains invalid sequence"
open("[[Add-Ons/...txt]]", "nil");
// expect: ok nil "Filename 'Add-Ons/...txt' contains invalid sequence"
echo("-- device names");
// expect: -- device names
open("[[Saves/CON.txt]]", "nil");
// expect: ok nil "Filename 'Saves/CON.txt' contains device name 'CON.txt'"
open("[[add-ons/Aux/x.txt]]", "[[w]]");
// expect: ok nil "Filename 'add-ons/Aux/x.txt' contains device name 'Aux'"
open("[[config/Com1]]", "nil");
// expect: ok nil "Filename 'config/Com1' contains device name 'Com1'"
open("[[base/lpt9.log.txt]]", "nil");
// expect: ok nil "Filename 'base/lpt9.log.txt' contains device name 'lpt9.log.txt'"
open("[[base/nul .txt]]", "nil");
// expect: ok nil "Filename 'base/nul .txt' contains device name 'nul .txt'"
echo("-- directories");
// expect: -- directories
open("[[notes.txt]]", "nil");
// expect: ok nil "filename is in disallowed directory nil"
open("[[]]", "nil");
// expect: ok nil "filename is in disallowed directory nil"
open("[[modules/x.lua]]", "nil");
// expect: ok nil "filename is in disallowed directory modules"
open("[[Add-Ons /x.txt]]", "nil");
// expect: ok nil "filename is in disallowed directory Add-Ons "
open("[[lualib/x.lua]]", "[[r+]]");
// expect: ok nil "filename is in disallowed directory lualib"
open("[[LuaLib/x.lua]]", "[[w]]");
// expect: ok nil "filename is in disallowed directory LuaLib"
echo("-- extensions");
// expect: -- extensions
open("[[Add-Ons/Foo/run.EXE]]", "nil");
// expect: ok nil "Filename 'Add-Ons/Foo/run.EXE' has disallowed extension 'EXE'"
open("[[Add-Ons/Foo/run.Sh]]", "nil");
// expect: ok nil "Filename 'Add-Ons/Foo/run.Sh' has disallowed extension 'Sh'"
open("[[Add-Ons/Foo/README]]", "nil");
// expect: ok nil "Filename 'Add-Ons/Foo/README' has disallowed extension ''"
open("[[Add-Ons/Foo/x.]]", "nil");
// expect: ok nil "Filename 'Add-Ons/Foo/x.' has disallowed extension ''"
open("[[Add-Ons/v1.2/README]]", "nil");
// expect: ok nil "Filename 'Add-Ons/v1.2/README' has disallowed extension ''"
open("[[Add-Ons/Foo/x.exe.txt]]", "nil");
// expect: ok nil "Add-Ons/Foo/x.exe.txt: No such file or directory" 2
echo("-- modes");
// expect: -- modes
open("[[Add-Ons/x.txt]]", "[[rw]]");
// expect: ok nil "File mode 'rw' is not one of r, w, a with optional + and b"
open("[[Add-Ons/x.txt]]", "[[r+bb]]");
// expect: ok nil "File mode 'r+bb' is not one of r, w, a with optional + and b"
open("[[Add-Ons/x.txt]]", "{}");
// expect: ok nil "File mode of type table is not one of r, w, a with optional + and b"
open("[[Add-Ons/x.txt]]", "[[r+b]]");
// expect: ok nil "Add-Ons/x.txt: No such file or directory" 2
echo("-- a real file");
// expect: -- a real file
luacall("t", "local f = _vesk_io_open([[Add-Ons/Vesk_LuaFiles.zip]], [[rb]]) return io.type(f), f:read(2), f:close()");
// expect: ok "file" "PK" true
echo("-- not a name");
// expect: -- not a name
luacall("t", "return io.open({})");
// expect: error: "io.open: argument #1: file name must be a string"
luacall("t", "return _vesk_io_open(42)");
// expect: ok nil "filename is in disallowed directory nil"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
