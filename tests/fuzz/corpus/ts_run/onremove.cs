function ScriptObject::onRemove(%this) { echo("gone " @ %this.getName()); $left = isObject(Keeper); }
function ScriptObject::onAdd(%this) { echo("added " @ %this.getId()); }
%a = new ScriptObject(Keeper);
%b = new ScriptObject(Other);
%g = new ScriptGroup(G) { new ScriptObject(Inner); };
%g.add(%a);
%g.delete();
echo($left SPC isObject(%b));
