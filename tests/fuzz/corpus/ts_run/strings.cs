%s = "one two\tthree\nfour";
echo(getWord(%s, 1) @ getField(%s, 1) @ getRecord(%s, 1) @ getWordCount(%s));
echo(setWord(%s, 9, "x") NL removeField(%s, 0) TAB strreplace(%s, "o", "00"));
echo(getSubStr(%s, -3, 99) @ strpos(%s, "t", 5) @ strUpr(trim("  x  ")) @ expandEscape("\c3\x01\""));
echo(collapseEscape("\\n\\x41") @ stripChars(%s, "aeiou") @ strcmp("a", "B") @ stricmp("a", "B"));
