%g = new SimGroup(Bag) { new ScriptObject(Apple) { colour = "red"; }; new ScriptObject(Pear); };
%s = new SimSet();
%s.add(Apple, Pear);
echo(%g.getCount() SPC %s.getCount() SPC Apple.colour SPC Bag.getObject(1).getName() SPC Pear.getGroup());
%copy = new ScriptObject(Copy : Apple);
echo(%copy.colour SPC %copy.getClassName() SPC nameToID(Bag) SPC isObject(%g));
%g.delete();
echo(%s.getCount() SPC isObject(Apple) SPC isObject(Copy));
