// The generator is the sim's own, so a seed gives the same numbers on every
// platform. It starts from seed 0 in every run.
// expect: Executing math/random.cs.

echo(getRandomSeed());
// expect: 0
// The first three draws of every run, pinned: they follow from the generator
// that docs/sim/ts-builtins.md states (tests/sim/textutil_test.cpp derives them).
echo(getRandom() SPC getRandom(100) SPC getRandom(10, 20));
// expect: 0.0301991 13 12

// The same seed gives the same sequence.
setRandomSeed(42);
%a = getRandom(1000) SPC getRandom(1000) SPC getRandom(1000);
setRandomSeed(42);
%b = getRandom(1000) SPC getRandom(1000) SPC getRandom(1000);
echo(%a $= %b);
// expect: 1

// getRandomSeed is the current state: setting it back resumes the sequence.
%saved = getRandomSeed();
%next = getRandom() SPC getRandom(5);
setRandomSeed(%saved);
echo(%next $= getRandom() SPC getRandom(5));
// expect: 1

// Integer ranges are inclusive, and the bounds may come in either order.
%lo = 1000;
%hi = -1000;
%outside = 0;
for (%i = 0; %i < 2000; %i++) {
    %r = getRandom(3, -2);
    if (%r < %lo) %lo = %r;
    if (%r > %hi) %hi = %r;
    if (%r != mFloor(%r)) %outside++;
    %f = getRandom();
    if (%f < 0 || %f >= 1 || %f $= "1") %outside++;
}
echo(%lo SPC %hi SPC %outside);
// expect: -2 3 0
echo(getRandom(0) SPC getRandom(7, 7) SPC getRandom(-3, -3));
// expect: 0 7 -3

// A seed reads like any number: text and fractions go through the usual
// number reading, and large seeds wrap to 32 bits.
setRandomSeed("42xyz");
%c = getRandom(1000);
setRandomSeed(42.9);
echo(%c == getRandom(1000));
// expect: 1
setRandomSeed(4294967295);
echo(getRandomSeed());
// expect: -1
