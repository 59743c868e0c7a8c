// Vectors are "x y z" texts; missing components are 0.
// expect: Executing math/vectors.cs.

echo(vectorAdd("1 2 3", "4 5 6") @ "|" @ vectorAdd("1 2", "1") @ "|" @ vectorSub("1 2 3", "0.5 0.5 0.5"));
// expect: 5 7 9|2 2 0|0.5 1.5 2.5
echo(vectorScale("1 -2 0.5", 2) @ "|" @ vectorScale("1 1 1", 0));
// expect: 2 -4 1|0 0 0
echo(vectorDot("1 2 3", "4 5 6") SPC vectorDot("1 0 0", "0 1 0"));
// expect: 32 0
echo(vectorCross("1 0 0", "0 1 0") @ "|" @ vectorCross("0 1 0", "1 0 0") @ "|" @ vectorCross("1 2 3", "4 5 6"));
// expect: 0 0 1|0 0 -1|-3 6 -3
echo(vectorLen("3 4 0") SPC vectorLen("1 1 1") SPC vectorLen("") SPC vectorDist("1 1 1", "4 5 1") SPC vectorDist("0 0 0", "0 0 -2"));
// expect: 5 1.73205 0 5 2
echo(vectorNormalize("3 0 4") @ "|" @ vectorNormalize("0 0 0") @ "|" @ vectorNormalize("0 -5 0") @ "|" @ vectorLen(vectorNormalize("1 2 3")));
// expect: 0.6 0 0.8|0 0 0|0 -1 0|1
// Runs of spaces and tabs between components are one separator here.
echo(vectorAdd("1  2" TAB "3", "0 0 0"));
// expect: 1 2 3
