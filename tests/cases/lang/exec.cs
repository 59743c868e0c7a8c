// exec prints "Executing <path>." (as given), runs the file with $Con::File
// set to it, and returns 1; a missing or broken file runs nothing and gives 0.
// expect: Executing lang/exec.cs.

echo($Con::File);
// expect: lang/exec.cs
%callerLocal = "caller";
echo(exec("lang/files/exec_main.txt"));
// expect: Executing lang/files/exec_main.txt.
// expect: main sees lang/files/exec_main.txt []
// expect: Executing lang/files/exec_nested.txt.
// expect: nested sees lang/files/exec_nested.txt
// expect: 1
// expect: back in lang/files/exec_main.txt main
// expect: lang/files/exec_main.txt (6): Unknown command noSuchInFile.
// expect: 1
echo($Con::File SPC %callerLocal SPC %fileLocal @ "|" SPC definedByExec());
// expect: lang/exec.cs caller | still here
// The path is printed as given; the lookup ignores case.
echo(exec("LANG/Files/Exec_Nested.TXT"));
// expect: Executing LANG/Files/Exec_Nested.TXT.
// expect: nested sees LANG/Files/Exec_Nested.TXT
// expect: 1

// A file that does not compile: the error names it, shows the line, and nothing runs.
$badRan = 0;
echo(exec("lang/files/exec_bad.txt") SPC $badRan SPC isFunction(broken));
// expect: Syntax error in lang/files/exec_bad.txt, line 3: unexpected '{'.
// expect: >>> function broken(%a, { }
// expect: 0 0 0
echo(exec("lang/files/no_such_file.txt"));
// expect: lang/exec.cs (31): exec: file not found: lang/files/no_such_file.txt
// expect: 0
echo($Con::File);
// expect: lang/exec.cs
