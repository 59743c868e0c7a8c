// What each operator yields, one line per group.
// expect: Executing lang/operators.cs.

// Arithmetic: "/" is floating-point, "%" an integer remainder with C's sign
// rule; a zero divisor gives 0 for both.
echo(7 + "2x" SPC 7 - 10 SPC 2.5 * 4 SPC 7 / 2 SPC -7 / 2 SPC 7 / 0 SPC 0 / 0);
// expect: 9 -3 10 3.5 -3.5 0 0
echo(7 % 3 SPC -7 % 3 SPC 7 % -3 SPC -7 % -3 SPC 7.9 % 3 SPC 7 % 0 SPC 7 % 0.5);
// expect: 1 -1 1 -1 1 0 0
echo(-2147483648 % -1 SPC 2147483648 % 5);
// expect: 0 -3

// Bitwise and shifts work on 32-bit ints; ">>" keeps the sign.
echo((12 & 10) SPC (12 | 10) SPC (12 ^ 10) SPC ~0 SPC ~5 SPC (4294967295 & 255) SPC (5.9 | 0) SPC (-5.9 | 0));
// expect: 8 14 6 -1 -6 255 5 -5
echo(1 << 4 SPC 1 << 31 SPC 1 << 32 SPC -16 >> 2 SPC -1 >> 31 SPC 256 >> 33);
// expect: 16 -2147483648 1 -4 -1 128

// Comparisons are numeric, so words compare as 0; $= and !$= compare text, ignoring case.
echo((2 < 10) SPC ("2" < "10") SPC ("b" < "a") SPC (2 <= 2) SPC (3 >= 4) SPC (0 > -1));
// expect: 1 1 0 1 0 1
echo(("abc" == "xyz") SPC ("1.50" == "1.5") SPC (1 != 1.0) SPC ("a" != "b"));
// expect: 1 1 0 0
echo(("abc" $= "ABC") SPC ("1.50" $= "1.5") SPC ("a" !$= "A") SPC ("a" !$= "a ") SPC ("" $= 0));
// expect: 1 0 0 1 0

// Concatenation, plain and with a space, a tab or a line feed between.
echo("a" @ "b" SPC "c" @ 1 + 1);
// expect: ab c2
echo("a" TAB "b" NL "c" TAB "d");
// expect-x: a\tb
// expect-x: c\td
// The operators are upper case as written; a bare tab, spc or nl is a string.
echo(tab SPC spc SPC nl SPC Tab);
// expect: tab spc nl Tab

// && and || stop early and yield 1 or 0.
function noisy(%v) { echo("ran " @ %v); return %v; }
echo((0 && noisy(1)) SPC (1 || noisy(2)) SPC (5 && 7) SPC ("" || "x") SPC ("a" || 0.25));
// expect: 0 1 1 0 1
echo(noisy(3) && noisy(0));
// expect: ran 3
// expect: ran 0
// expect: 0

// Unary operators.
echo(-"3abc" SPC - -4 SPC !0 SPC !7 SPC !!"2" SPC ~-1);
// expect: -3 4 1 0 1 0

// ? : picks one side and evaluates only that one.
echo((1 ? "yes" : noisy("no")) SPC (0 ? noisy("no") : "else"));
// expect: yes else

// ++ and --, prefix and postfix, on locals, globals, fields and built names.
%i = 5;
echo(%i++ SPC %i SPC ++%i SPC %i-- SPC --%i SPC %i);
// expect: 5 6 7 7 5 5
$g = "2.5x";
echo($g++ SPC $g SPC --$g);
// expect: 2.5 3.5 2.5
%o = new ScriptObject();
echo(%o.count++ SPC %o.count SPC ++%o.count);
// expect: 0 1 2
%k = 0;
$slot[%k++]++;
echo(%k SPC $slot0 SPC $slot1 @ "|");
// expect: 1 1 |

// Assignment yields the assigned value; compound forms apply their operator.
echo(%a = 3);
// expect: 3
%a += 4; echo(%a); %a -= 10; echo(%a); %a *= -2; echo(%a); %a /= 4; echo(%a);
// expect: 7
// expect: -3
// expect: 6
// expect: 1.5
%a = 17; %a %= 5; echo(%a); %a |= 8; echo(%a); %a &= 12; echo(%a); %a ^= 5; echo(%a);
// expect: 2
// expect: 10
// expect: 8
// expect: 13
%a <<= 2; echo(%a); %a >>= 3; echo(%a);
// expect: 52
// expect: 6
%o.f = 2; %o.f *= 5; $h = 1; $h <<= 3;
echo(%o.f SPC $h SPC (%o.f -= 4) SPC ($h |= 1));
// expect: 10 8 6 9
%o.delete();
