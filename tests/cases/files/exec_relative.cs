// "./" in exec names a file beside the running script, nested too.
// expect: Executing files/exec_relative.cs.
echo(exec("./relative/one.cs"));
// expect: Executing files/relative/one.cs.
// expect: one sees files/relative/one.cs
// expect: Executing files/relative/two.cs.
// expect: two sees files/relative/two.cs
// expect: back in files/relative/one.cs
// expect: 1
echo(exec("./../escape.cs"));
// expect: files/exec_relative.cs (10): exec: invalid path './../escape.cs'.
// expect: 0
