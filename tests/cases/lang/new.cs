// new Class(Name : CopyFrom) { fields; children }: the parts, their order,
// and what goes wrong.
// expect: Executing lang/new.cs.

function ScriptObject::onAdd(%this) {
    echo("onAdd " @ %this.getName() SPC %this.colour SPC (%this.getGroup() > 0));
}
%i = 2;
%a = new ScriptObject(Base) {
    colour = "red";
    size = %i * 10;
    slot[%i] = "s2";
    grid[1, %i] = "g";
};
// expect: onAdd Base red 0
echo((%a == Base.getId()) SPC Base.size SPC Base.slot2 SPC Base.grid1_2 SPC %a.getClassName());
// expect: 1 20 s2 g ScriptObject
// The name and the braces are optional; the name may be any expression.
%plain = new ScriptObject();
// expect: onAdd   0
%named = new ScriptObject("Gen" @ %i);
// expect: onAdd Gen2  0
echo((%plain > %a) SPC %plain.getName() @ "|" SPC (Gen2.getId() == %named));
// expect: 1 | 1
echo(new SimObject().getClassName());
// expect: SimObject

// : CopyFrom copies the dynamic fields first; the braces then override.
%copy = new ScriptObject(Copy : Base) { colour = "blue"; extra = 1; };
// expect: onAdd Copy blue 0
echo(%copy.colour SPC %copy.size SPC %copy.slot2 SPC %copy.extra SPC Base.colour SPC Base.extra @ "|");
// expect: blue 20 s2 1 red |
// The source may be given by id, and the name may be left out.
%anon = new ScriptObject(: %a);
// expect: onAdd  red 0
echo(%anon.size);
// expect: 20
// A missing source is an error line; the object is still made.
%orphan = new ScriptObject(Orphan : NoSuchObject) { colour = "green"; };
// expect: lang/new.cs (39): Unable to find object to copy from: 'NoSuchObject'.
// expect: onAdd Orphan green 0
echo(isObject(%orphan));
// expect: 1

// Nested new joins a group (a set counts) once it exists, in order; elsewhere it stands alone.
%g = new SimGroup(Outer) {
    new ScriptObject(Kid1) { colour = "k1"; };
    // expect: onAdd Kid1 k1 1
    new SimSet(Inner) {
        new ScriptObject(Kid2);
        // expect: onAdd Kid2  0
    };
    new ScriptObject(Lone) {
        new ScriptObject(Kid3);
    };
    // expect: onAdd Lone  1
    // expect: onAdd Kid3  0
};
echo(%g.getCount() SPC %g.getObject(0).getName() SPC %g.getObject(1).getName() SPC %g.getObject(2).getName());
// expect: 3 Kid1 Inner Lone
echo(Inner.getCount() SPC Inner.isMember(Kid2) SPC Kid2.getGroup() SPC isObject(Kid3) SPC Kid3.getGroup());
// expect: 1 1 -1 1 -1

// The class may be an expression; an unknown class yields 0 and an error line.
%cls = "Script" @ "Object";
%dyn = new (%cls)(Dyn);
// expect: onAdd Dyn  0
echo(%dyn.getClassName());
// expect: ScriptObject
echo(new NoSuchClass(Nope) { x = 1; });
// expect: lang/new.cs (70): Unable to instantiate non-object class NoSuchClass.
// expect: 0
echo(isObject(Nope));
// expect: 0
// A bad child leaves the rest of the tree standing.
%t = new SimGroup(Tree) { new NoSuchClass(); new SimObject(After); };
// expect: lang/new.cs (76): Unable to instantiate non-object class NoSuchClass.
echo(%t.getCount() SPC %t.getObject(0).getName());
// expect: 1 After

// A group deleted while its tree is still being made takes no more members:
// the rest of the tree is made, outside any group. So is the tree of a
// group that deletes itself in onAdd.
function ScriptObject::onAdd(%this) { if (%this.getName() $= "Wrecker") Doomed.delete(); }
function ScriptGroup::onAdd(%this) { %this.delete(); }
new SimGroup(Doomed) { new ScriptObject(Wrecker); new ScriptObject(Late); };
new ScriptGroup(Gone) { new SimObject(Orphan); };
echo(isObject(Doomed) SPC isObject(Wrecker) SPC isObject(Late) SPC Late.getGroup() SPC isObject(Gone) SPC Orphan.getGroup());
// expect: 0 0 1 -1 0 -1
// Still so once the deleted groups are freed, after this file.
function checkOrphans() { echo(Late.getGroup() SPC Orphan.getGroup()); }
schedule(0, 0, checkOrphans);
// expect: -1 -1
