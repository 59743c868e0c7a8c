// Compiles, and would print if anything ran it.
echo("good.cs ran");
%p = new ScriptObject() { datablock = "x"; };
