// "./" in exec names a file beside the running script, nested too.
// expect: Executing files/exec_relative.cs.
// expect: Executing files/data/rel/one.cs.
// expect: one sees files/data/rel/one.cs
// expect: Executing files/data/rel/two.cs.
// expect: two sees files/data/rel/two.cs
// expect: back in files/data/rel/one.cs
// expect: 1
// expect: files/exec_relative.cs (12): exec: invalid path './../escape.cs'.
// expect: 0
echo(exec("./data/rel/one.cs"));
echo(exec("./../escape.cs"));
