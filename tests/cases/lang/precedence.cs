// Each line groups two neighbouring levels of the table (lowest first) so
// that the other grouping would print something else.
// expect: Executing lang/precedence.cs.

// = below ?:, and both right-associative.
%x = 0 ? 1 : 2;
echo(%x SPC (1 ? 2 : 0 ? 3 : 4));
// expect: 2 2
%a = %b = 5;
%c += %d = 2;
echo(%a @ %b SPC %c @ %d);
// expect: 55 22
// ?: below ||, || below &&.
echo((1 || 0 ? "a" : "b") SPC (1 || 0 && 0));
// expect: a 1
// && below |, | below ^, ^ below &.
echo((0 && 0 | 1) SPC (1 | 3 ^ 3) SPC (6 ^ 3 & 1));
// expect: 0 1 7
// & below the equalities, equalities below the comparisons.
echo((1 & 2 == 2) SPC (2 == 2 < 3));
// expect: 1 0
// == and $= share a level, left to right.
echo(("a" $= "a" == 1) SPC (2 == 2 $= "1"));
// expect: 1 1
// Comparisons below concatenation, concatenation below shifts.
echo((1 < 2 @ 0) SPC (1 @ 1 << 2) SPC (5 @ 1 + 1));
// expect: 1 14 52
// Shifts below + and -, + below * / %, and all of these left-associative.
echo((1 << 2 + 1) SPC (1 + 2 * 3) SPC (1 << 2 << 3) SPC (8 - 2 - 1) SPC (16 / 4 / 2) SPC (2 + 7 % 4));
// expect: 8 7 32 5 2 5
echo(1 + 2 @ 3 * 4);
// expect: 312
// Unary above *, postfix above unary.
%o = new ScriptObject() { f = 0; g = 4; };
echo((!0 * 5) SPC (-2 * -3) SPC !%o.f SPC -%o.g SPC (- -1) SPC (!-1));
// expect: 5 6 1 -4 1 0
%i = 1;
echo(%i++ + 10 SPC -%i++ SPC %i);
// expect: 11 -2 3
%o.delete();
