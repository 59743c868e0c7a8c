// Length, case, searching, comparing, replacing, slicing and trimming.
// expect: Executing strings/text.cs.

echo(strLen("hello") SPC strLen("") SPC strlen("a" TAB "b"));
// expect: 5 0 3
echo(strLwr("MiXeD 12") @ "|" @ strUpr("MiXeD 12"));
// expect: mixed 12|MIXED 12

// strstr and strpos give the index or -1; an offset past the text finds nothing.
echo(strstr("hello", "l") SPC strstr("hello", "L") SPC strstr("hello", ""));
// expect: 2 -1 0
echo(strpos("hello", "l") SPC strpos("hello", "l", 3) SPC strpos("hello", "l", 4) SPC strpos("hello", "l", -3) SPC strpos("ab", "", 9));
// expect: 2 3 -1 2 -1

// strchr and strrchr give the rest from the character.
echo(strchr("a/b/c", "/") @ "|" @ strrchr("a/b/c", "/") @ "|" @ strchr("abc", "/") @ "|" @ strchr("abc", ""));
// expect: /b/c|/c||

echo(strcmp("abc", "abd") SPC strcmp("abd", "abc") SPC strcmp("a", "a") SPC strcmp("B", "a") SPC stricmp("B", "a") SPC stricmp("ABC", "abc"));
// expect: -1 1 0 -1 1 0

// Every occurrence, left to right, without rescanning what was put in.
echo(strreplace("a.b.c", ".", "::") @ "|" @ strreplace("aa", "a", "aa") @ "|" @ strreplace("abc", "", "x") @ "|" @ strreplace("aXa", "x", "y"));
// expect: a::b::c|aaaa|abc|aXa

echo(getSubStr("hello", 1, 3) @ "|" @ getSubStr("hello", -2, 2) @ "|" @ getSubStr("hello", 3, 99) @ "|" @ getSubStr("hello", 2) @ "|" @ getSubStr("hello", 1, -1) @ "|" @ getSubStr("hello", 7, 1) @ "|");
// expect: ell|he|lo|llo|ello||

echo("[" @ trim("  \t a b \n") @ "][" @ ltrim("  a ") @ "][" @ rtrim("  a \t") @ "]");
// expect: [a b][a ][  a]
echo(stripChars("(1, 2; 3)", "(),;"));
// expect: 1 2 3

// Argument counts are checked against each function's range.
strpos("a", "b", 0, 1);
// expect: strings/text.cs (35): strpos: wrong number of arguments. Usage: strpos(string, substring [, offset])
