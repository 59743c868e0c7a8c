// Objects: ids, names (most recent holder wins), fields, the methods every
// object and every group answers, deletion with onRemove.
// expect: Executing lang/objects.cs.

%a = new ScriptObject(Twin);
%b = new ScriptObject(Twin);
echo((%b > %a) SPC (Twin.getId() == %b) SPC isObject(%a) SPC isObject(Twin) SPC isObject(0) SPC isObject(""));
// expect: 1 1 1 1 0 0
// Naming an object again, in any spelling, makes it the newest holder.
%a.setName("TWIN");
echo((Twin.getId() == %a) SPC %a.getName());
// expect: 1 TWIN
// Deleting the newest holder uncovers the older one; a deleted id is gone for good.
%a.delete();
echo((Twin.getId() == %b) SPC isObject(%a) SPC (nameToID(Twin) == %b) SPC nameToID(NoSuchName));
// expect: 1 0 1 -1
%c = new ScriptObject();
echo((%c > %b) SPC (%c != %a) SPC %c.getName() @ "|");
// expect: 1 1 |
%c.setName("Named"); %c.setName("");
echo(isObject(Named) SPC "[" @ %c.getName() @ "]");
// expect: 0 []

// Fields: any name, any case; unset reads as "". Reading a field of no object gives "".
%c.Colour = "red";
%c.count = 1;
echo(%c.colour SPC %c.COUNT SPC "[" @ %c.missing @ "]" SPC "[" @ NoObject.field @ "]");
// expect: red 1 [] []
echo(%c.getFieldValue("colour") SPC %c.setFieldValue("shape", "round") SPC %c.shape);
// expect: red 1 round
NoObject.field = 1;
// expect: lang/objects.cs (31): Unable to find object: 'NoObject' attempting to set field 'field'.

// Every object answers these.
echo(%c.getClassName() SPC (%c.getId() == %c) SPC %c.getGroup() SPC %c.getType() SPC %c.isMethod("getId") SPC %c.isMethod("nope"));
// expect: ScriptObject 1 -1 0 1 0
%missing = "";
%names = "getId getName setName getClassName getType getGroup delete dump isMethod schedule";
for (%i = 0; %i < getWordCount(%names); %i++)
    if (!%c.isMethod(getWord(%names, %i))) %missing = %missing SPC getWord(%names, %i);
%set = new SimSet();
%names = "add remove getCount getObject isMember clear";
for (%i = 0; %i < getWordCount(%names); %i++)
    if (!%set.isMethod(getWord(%names, %i)) || %c.isMethod(getWord(%names, %i))) %missing = %missing SPC getWord(%names, %i);
echo("missing:" @ %missing);
// expect: missing:

// A set holds any objects in order; an object may be in many sets.
%x = new ScriptObject(); %y = new ScriptObject(); %z = new ScriptObject();
%set.add(%x, %y); %set.add(%z); %set.add(%x);
%set2 = new SimSet();
%set2.add(%y);
echo(%set.getCount() SPC (%set.getObject(0) == %x) SPC (%set.getObject(2) == %z) SPC %set.isMember(%y) SPC %set2.isMember(%y));
// expect: 3 1 1 1 1
%set.remove(%x);
echo(%set.getCount() SPC (%set.getObject(0) == %y) SPC %set.isMember(%x) SPC %x.getGroup());
// expect: 2 1 0 -1
// A group owns its members: joining one group leaves the other.
%g1 = new SimGroup(); %g2 = new SimGroup();
%g1.add(%x); %g2.add(%x);
echo(%g1.getCount() SPC %g2.getCount() SPC (%x.getGroup() == %g2));
// expect: 0 1 1
// Deleting a member takes it out of its group and every set.
%y.delete();
echo(%set.getCount() SPC %set2.getCount() SPC (%set.getObject(0) == %z));
// expect: 1 0 1
%set.clear();
echo(%set.getCount() SPC isObject(%z));
// expect: 0 1

// onRemove runs along the namespace chain; a group's members go with it.
function ScriptObject::onRemove(%this) { echo("onRemove " @ %this.getName()); }
%g3 = new SimGroup(G3);
%m1 = new ScriptObject(M1); %m2 = new ScriptObject(M2);
%g3.add(%m1); %g3.add(%m2);
%g3.delete();
// expect: onRemove M2
// expect: onRemove M1
echo(isObject(G3) SPC isObject(%m1) SPC isObject(M2));
// expect: 0 0 0
%x.delete(); %z.delete(); %c.delete(); %b.delete();
// expect-x: onRemove\s
// expect-x: onRemove\s
// expect-x: onRemove\s
// expect: onRemove Twin

// Engine methods called directly on an object of another class: an error line each, no fault.
%plain = new SimObject();
%other = new SimObject();
echo("[" @ SimSet::add(%plain, %other) @ "]");
// expect: lang/objects.cs (90): SimSet::add: object 1021 (SimObject) is not a SimSet.
// expect: []
echo(SimSet::getCount(%plain) SPC SimSet::getObject(%plain, 0) SPC SimSet::isMember(%plain, %other));
// expect: lang/objects.cs (93): SimSet::getCount: object 1021 (SimObject) is not a SimSet.
// expect: lang/objects.cs (93): SimSet::getObject: object 1021 (SimObject) is not a SimSet.
// expect: lang/objects.cs (93): SimSet::isMember: object 1021 (SimObject) is not a SimSet.
// expect-x: \s\s
SimSet::remove(%plain, %other); SimSet::clear(%plain);
// expect: lang/objects.cs (98): SimSet::remove: object 1021 (SimObject) is not a SimSet.
// expect: lang/objects.cs (98): SimSet::clear: object 1021 (SimObject) is not a SimSet.
echo(isObject(%plain) SPC isObject(%other) SPC %other.getGroup());
// expect: 1 1 -1

// A group being deleted takes no new members, so an onRemove that adds one
// cannot keep the deletion going for ever.
function ScriptObject::onRemove(%this) { $removed++; Endless.add(new ScriptObject()); }
new SimGroup(Endless) { new ScriptObject(); };
Endless.delete();
echo($removed SPC isObject(Endless));
// expect: 1 0
