// grix-sim --parse compiles each file without running anything (not the host's
// scripts, not the files, not this case, which only carries the expectations)
// and prints each syntax error as exec would, with the file and line.
// args: --parse lang/_parse/good.cs lang/_parse/bad.cs lang/_parse/missing.cs lang/_parse/late.cs
// exit: 1
// expect: Syntax error in lang/_parse/bad.cs, line 4: unexpected ';'.
// expect: >>>     return %a +;
// expect: Syntax error in lang/_parse/late.cs, line 3: unterminated comment.
// expect: >>> /* never
// stderr: grix-sim --parse: cannot read 'lang/_parse/missing.cs'
// stderr: grix-sim --parse: 4 files, 3 with errors
echo("parse_option.cs ran");
