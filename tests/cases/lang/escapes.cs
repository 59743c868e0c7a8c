// String literals: the escapes, the colour bytes, single quotes, comments.
// expect: Executing lang/escapes.cs.

echo("tab\there\\back\"quote\'apos");
// expect-x: tab\there\\back"quote'apos
echo("cr\rlf\nend");
// expect-x: cr\x0Dlf
// expect: end
echo("\x41\x4a\x7e\xff|");
// expect-x: AJ~\xFF|
echo(strlen("\x01\x7F") SPC strlen("\n") SPC strlen(""));
// expect: 2 1 0

// \c0..\c9 skip the bytes the console gives other meanings (0x01, 0x09, 0x0A, 0x0D).
echo("\c0\c1\c2\c3\c4\c5\c6\c7\c8\c9");
// expect-x: \x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E
echo("\cr\cp\co|\cR\cP\cO");
// expect-x: \x0F\x10\x11|\x0F\x10\x11
echo("a\c0b" $= "a" @ "\x02" @ "b");
// expect: 1

// Single quotes work the same, each kind holding the other unescaped.
echo('single "double" \t \x42' @ "double 'single'");
// expect-x: single "double" \t Bdouble 'single'

// Comments of both kinds, even around and inside an expression.
echo(1 /* two */ + /* lines
   long */ 2); // to the end // of the line
// expect: 3
echo("// not a comment" SPC "/* nor this */");
// expect: // not a comment /* nor this */

// Any other escaped character stands for itself.
echo("\*\q\%\{" SPC strlen("\*"));
// expect: *q%{ 1

// A malformed \x or \c escape or an unterminated string is a syntax error.
eval("echo(\"x\\x4\");");
// expect: Syntax error in eval, line 1: bad \x escape.
// expect: >>> echo("x\x4");
eval("echo(\"\\cz\");");
// expect: Syntax error in eval, line 1: bad \c escape.
// expect: >>> echo("\cz");
eval("echo(\"open);" NL "echo(2);");
// expect: Syntax error in eval, line 1: unterminated string.
// expect: >>> echo("open);
