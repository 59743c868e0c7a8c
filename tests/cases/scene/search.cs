// Box and radius searches: containerSearchNext hands out what was found
// nearest first (distance to the closest point of each box), then "0".
// expect: Executing scene/search.cs.

function results()
{
    %s = "";
    while ((%o = containerSearchNext()) !$= "0")
        %s = %s @ %o.getName() @ " ";
    return %s @ "end";
}

echo(containerSearchNext());
// expect: 0

// Shapes (0.5 cubes) along x; a player whose box starts at x 1.4.
new StaticShape(S1) { position = "1 0 0"; };   // 0.5 away
new StaticShape(S3) { position = "3 0 0"; };   // 2.5 away
new StaticShape(Sm2) { position = "-2 0 0"; }; // 1.5 away
new StaticShape(S6) { position = "6 0 0"; };   // 5.5 away
new Player(P) { position = "2 0 0"; };         // 1.4 away
new Item(Loot) { position = "0 0 5"; };        // box 5..5.6 high: 5 away
new ScriptObject(NotInScene);

initContainerRadiusSearch("0 0 0", 3, -1);
echo(results());
// expect: S1 P Sm2 S3 end
// Once done it stays done.
echo(containerSearchNext() SPC containerSearchNext());
// expect: 0 0
// Exactly at the radius counts.
initContainerRadiusSearch("0 0 0", 5, -1);
echo(results());
// expect: S1 P Sm2 S3 Loot end
initContainerRadiusSearch("0 0 0", 100, 16384 | 32768);
echo(results());
// expect: P Loot end
initContainerRadiusSearch("0 0 0", -1, -1);
echo(results());
// expect: end

// The box search's size is its full extent: 5 reaches 2.5 either way, and
// touching boxes count (S3's face is at 2.5).
initContainerBoxSearch("0 0 0", "5 1 1", -1);
echo(results());
// expect: S1 P Sm2 S3 end
initContainerBoxSearch("0 0 0", "5 1 1", 8192);
echo(results());
// expect: S1 Sm2 S3 end
initContainerBoxSearch("6 0 5", "1 1 1", -1);
echo(results());
// expect: end

// Results are fixed when the search starts: an object deleted meanwhile is
// skipped, one created or moved meanwhile is not seen.
initContainerRadiusSearch("0 0 0", 3, -1);
echo(containerSearchNext().getName());
// expect: S1
Sm2.delete();
new StaticShape(Late) { position = "0 0 0"; };
S3.position = "100 0 0";
echo(results());
// expect: P S3 end

// A new search replaces the one being walked.
initContainerRadiusSearch("0 0 0", 3, -1);
echo(containerSearchNext().getName());
// expect: Late
initContainerBoxSearch("6 0 0", "1 1 1", -1);
echo(results());
// expect: S6 end
