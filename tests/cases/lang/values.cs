// Every value is text; numbers are read from the longest numeric prefix and
// written back as integers when integral and in 32-bit range, else as %g.
// expect: Executing lang/values.cs.

// Reading: a numeric prefix, leading blanks skipped, decimal only.
echo("12abc" + 0 SPC "abc" + 0 SPC "" + 0 SPC " 5" + 0 SPC "\t-3x" + 0);
// expect: 12 0 0 5 -3
echo(".5" + 0 SPC "5." + 0 SPC "-.5e1" + 0 SPC "+3" + 0 SPC "1e3x" + 0 SPC "1e" + 0 SPC "1e+" + 0);
// expect: 0.5 5 -5 3 1000 1 1
// Hex is a source form only: as text it reads as its leading 0.
echo(0x1F SPC 0XfF SPC "0x1F" + 0 SPC "- 5" + 0 SPC "." + 0);
// expect: 31 255 0 0 0

// Writing: integral values in int32 range as integers, the rest as %g.
echo(2147483647 SPC -2147483648 SPC 2147483648 SPC -2147483649 SPC 1e9 SPC 1e10);
// expect: 2147483647 -2147483648 2.14748e+09 -2.14748e+09 1000000000 1e+10
echo(1/3 SPC 2/3 SPC 0.1 + 0.2 SPC 1e-5 SPC 123456.7 SPC 1234567.8 SPC -0.5 SPC 1e100);
// expect: 0.333333 0.666667 0.3 1e-05 123457 1.23457e+06 -0.5 1e+100
echo(-0 SPC 0 * -1 SPC 1.50 SPC 3.0 SPC 4294967295 SPC 1e21);
// expect: 0 0 1.5 3 4.29497e+09 1e+21
// A string keeps its spelling until arithmetic touches it.
%x = "1.50";
echo(%x SPC %x + 0 SPC %x @ "");
// expect: 1.50 1.5 1.50

// Truth is a non-zero numeric value.
echo(!"abc" SPC !"0.5" SPC !"" SPC !"1" SPC !" 0" SPC !"0x1" SPC !"-0" SPC !"1abc");
// expect: 1 0 1 0 1 1 1 0
if ("abc") echo("wrong"); else echo("abc is false");
// expect: abc is false
if ("0.5") echo("0.5 is true");
// expect: 0.5 is true

// Booleans are 1 and 0; the keywords are lower case, TRUE is a bare name.
echo(true SPC false SPC TRUE SPC True + 1 SPC (1 < 2) SPC (1 > 2) SPC (2 && 3) SPC (0 || "x"));
// expect: 1 0 TRUE 1 1 0 1 0
