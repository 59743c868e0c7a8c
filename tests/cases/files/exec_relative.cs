// "./" in exec names a file beside the running script, nested too.
// expect: Executing files/exec_relative.cs.
// expect: Executing files/relative/one.cs.
// expect: one sees files/relative/one.cs
// expect: Executing files/relative/two.cs.
// expect: two sees files/relative/two.cs
// expect: back in files/relative/one.cs
// expect: 1
// expect: files/exec_relative.cs (12): exec: invalid path './../escape.cs'.
// expect: 0
echo(exec("./relative/one.cs"));
echo(exec("./../escape.cs"));
