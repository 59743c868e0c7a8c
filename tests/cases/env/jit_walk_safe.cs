// The walk of env/jit_walk in the sandbox: Vesk's state runs the same
// runtime the same way (the fuzz harness checks from native code that its
// compiler is on; Lua code in Vesk cannot see `jit`). The file lies outside
// Vesk's directories, so TS reads it and hands the text to luaeval.
// library: Vesk
// banner:
// expect: Executing env/jit_walk_safe.cs.
%f = new FileObject();
%f.openForRead("env/_jit_walk.lua");
%code = "";
while (!%f.isEOF())
    %code = %code @ %f.readLine() @ "\n";
%f.close();
%f.delete();
luaeval(%code);
// expect: ok: 0 of 14 depths walked wrong
echo("jit hidden: " @ luaeval("return tostring(jit == nil)"));
// expect: jit hidden: true
echo("runtime named: " @ getSubStr($Vesk::LuaRuntime, 0, 3));
// expect: runtime named: Lua
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
