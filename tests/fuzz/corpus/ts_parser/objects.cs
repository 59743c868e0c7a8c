%o = new ScriptObject(Thing : Other) {
    class = "ThingClass";
    item[2] = "sword";
    new SimGroup(Inner) { x = 1; };
};
datablock ItemData(SwordItem) { shapeFile = "base/sword.dts"; };
%o.delete();
