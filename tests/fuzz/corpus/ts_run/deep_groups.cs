// Groups nested deep, then deleted at once; a tree whose group an onAdd deletes.
%prev = new SimGroup(); for (%i = 0; %i < 5000; %i++) { %g = new SimGroup(); %g.add(%prev); %prev = %g; }
%prev.delete();
function ScriptObject::onAdd(%this) { if (isObject(Doomed)) Doomed.delete(); }
new SimGroup(Doomed) { new ScriptObject(A); new ScriptObject(B); };
echo(B.getGroup());
