// containerRaycast: the nearest box along the segment, with the hit point and
// the normal of the face entered; masks and exempt objects skip boxes.
// expect: Executing scene/raycast.cs.

// Names stand in for ids, so that the lines do not depend on id numbers.
function ray(%start, %end, %mask, %x1, %x2)
{
    %r = containerRaycast(%start, %end, %mask, %x1, %x2);
    if (%r $= "0")
        return "miss";
    return firstWord(%r).getName() SPC restWords(%r);
}

// Along +y: two shapes (0.5 cubes) and a player (feet at z 0, 2.3 tall).
new StaticShape(A) { position = "0 5 0"; };
new StaticShape(B) { position = "0 10 0"; };
new Player(C) { position = "0 15 0"; };

echo(ray("0 0 0", "0 20 0", -1));
// expect: A 0 4.5 0 0 -1 0
echo(ray("0 0 0", "0 20 0", -1, A.getId()));
// expect: B 0 9.5 0 0 -1 0
echo(ray("0 0 1", "0 20 1", -1, A, "B"));
// expect: C 0 14.4 1 0 -1 0
// Back the other way, the player's far face is met first.
echo(ray("0 20 1", "0 0 1", -1));
// expect: C 0 15.6 1 0 1 0

// Masks: player bits only; staticshape only; bricks (none here); nothing.
echo(ray("0 0 1", "0 20 1", 16384));
// expect: C 0 14.4 1 0 -1 0
echo(ray("0 0 0", "0 20 0", 8192, A));
// expect: B 0 9.5 0 0 -1 0
echo(ray("0 0 0", "0 20 0", 33554432) SPC ray("0 0 0", "0 20 0", 0));
// expect: miss miss
// The mask is a 32-bit number: 4294967295 is every bit, like -1.
echo(ray("0 0 0", "0 20 0", 4294967295));
// expect: A 0 4.5 0 0 -1 0

// Misses: pointing away, stopping short, passing beside.
echo(ray("0 0 0", "0 -20 0", -1) SPC ray("0 0 0", "0 4 0", -1) SPC ray("3 0 0", "3 20 0", -1));
// expect: miss miss miss
// A segment that ends on the face still hits it.
echo(ray("0 0 0", "0 4.5 0", -1));
// expect: A 0 4.5 0 0 -1 0

// Exempt arguments that name nothing are ignored.
echo(ray("0 0 0", "0 20 0", -1, NoSuchThing, ""));
// expect: A 0 4.5 0 0 -1 0

// A deleted object is out of the scene; a moved one is hit where it now is.
A.delete();
B.position = "0 3 0";
echo(ray("0 0 0", "0 20 0", -1));
// expect: B 0 2.5 0 0 -1 0
B.setScale("1 4 1");
echo(ray("0 0 0", "0 20 0", -1));
// expect: B 0 1 0 0 -1 0
// Hitting from above gives an upward normal.
echo(ray("0 15 10", "0 15 -10", -1));
// expect: C 0 15 2.3 0 0 1
