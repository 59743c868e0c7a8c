// Words are split at every single space, tab or line feed, so separators in a
// row hold empty words; the count leaves out the empty word after a trailing one.
// expect: Executing strings/words.cs.

echo(getWord("a b c", 0) @ getWord("a b c", 2) @ "|" @ getWord("a b c", 3) @ "|" @ getWord("a b c", -1) @ "|");
// expect: ac|||
echo("[" @ getWord("a  b", 1) @ "][" @ getWord("a  b", 2) @ "][" @ getWord(" a", 0) @ "][" @ getWord("a" TAB "b" NL "c", 2) @ "]");
// expect: [][b][][c]
echo(getWordCount("") SPC getWordCount("a") SPC getWordCount("a b ") SPC getWordCount(" a") SPC getWordCount("a  b") SPC getWordCount("a" NL "b"));
// expect: 0 1 2 2 3 2

// getWords keeps the separators between the words it takes.
echo("[" @ getWords("a b  c d", 1) @ "][" @ getWords("a b c d", 1, 2) @ "][" @ getWords("a b c d", 2, 99) @ "][" @ getWords("a b c d", 3, 1) @ "][" @ getWords("a b", 5) @ "]");
// expect: [b  c d][b c][c d][][]

// setWord past the end pads with spaces; removeWord takes one separator along.
echo("[" @ setWord("a b c", 1, "x") @ "][" @ setWord("a b", 4, "x") @ "][" @ setWord("", 0, "x") @ "][" @ setWord("a b", -1, "x") @ "]");
// expect: [a x c][a b   x][x][a b]
echo("[" @ removeWord("a b c", 0) @ "][" @ removeWord("a b c", 1) @ "][" @ removeWord("a b c", 2) @ "][" @ removeWord("a b c", 3) @ "][" @ removeWord("a", 0) @ "]");
// expect: [b c][a c][a b][a b c][]

echo("[" @ firstWord("one two three") @ "][" @ restWords("one two three") @ "][" @ firstWord("solo") @ "][" @ restWords("solo") @ "]");
// expect: [one][two three][solo][]

// Indexes are read as numbers and truncated.
echo(getWord("a b c", "1.9") @ getWord("a b c", "2abc") @ getWord("a b c", "x"));
// expect: bca

// The words of a loop, the way scripts walk them.
%list = "red green  blue";
for (%i = 0; %i < getWordCount(%list); %i++)
    echo(%i @ "=" @ getWord(%list, %i));
    // expect: 0=red
    // expect: 1=green
    // expect: 2=
    // expect: 3=blue
