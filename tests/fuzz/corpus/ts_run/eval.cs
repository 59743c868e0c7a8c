%r = eval("return 6 * 7;");
eval("function made(%x) { return %x + 1; }");
echo(%r SPC made(1) SPC eval("echo(\"inner\");"));
eval("syntax error here (");
echo(exec("main.cs") SPC exec("missing.cs") SPC exec("../outside.cs") SPC $Con::File);
