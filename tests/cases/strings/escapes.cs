// expandEscape turns bytes into TS escapes and collapseEscape reads them back;
// a backslash that starts no escape stays as it is.
// expect: Executing strings/escapes.cs.

echo(expandEscape("tab\there" NL "quote\" back\\ apos'"));
// expect: tab\there\nquote\" back\\ apos\'
echo(expandEscape("\c0red\c9\cr\cp\co\x01\x7F"));
// expect: \c0red\c9\cr\cp\co\x01\x7F
echo(collapseEscape("a\\tb"));
// expect-x: a\tb
echo(collapseEscape("\\c0x\\cR\\x41\\x4a"));
// expect-x: \x02x\x0FAJ
echo(collapseEscape("\\q \\x4 \\c \\"));
// expect: \q \x4 \c \

// Every byte from 1 to 255 survives the round trip, and the expanded text
// holds no control byte.
%bad = 0;
for (%b = 1; %b < 256; %b++) {
    %hex = getSubStr("0123456789ABCDEF", %b >> 4, 1) @ getSubStr("0123456789ABCDEF", %b & 15, 1);
    %byte = collapseEscape("\\x" @ %hex);
    if (strlen(%byte) != 1)
        %bad++;
    %e = expandEscape(%byte);
    if (collapseEscape(%e) !$= %byte)
        %bad++;
    if (%b < 32 && strpos(%e, "\\") != 0)
        %bad++;
}
echo("bad " @ %bad);
// expect: bad 0
