// `datablock = X;` in an object's body is the field that gives the object its
// datablock, in new and datablock bodies alike, whatever its case.
// expect: Executing lang/datablock_field.cs.

datablock PlayerData(FieldArmor) { maxDamage = 100; };
%p = new ScriptObject(FieldHolder) { datablock = FieldArmor; dataBlock[1] = "second"; };
echo(%p.datablock SPC FieldHolder.dataBlock SPC %p.datablock1);
// expect: FieldArmor FieldArmor second
datablock PlayerData(FieldChild : FieldArmor) { DATABLOCK = "own"; };
echo(FieldChild.maxDamage SPC FieldChild.datablock);
// expect: 100 own
// Beside it, a nested datablock statement still makes a datablock.
%g = new SimGroup(FieldGroup) { datablock = FieldArmor; datablock ItemData(FieldItem) { a = 1; }; };
echo(%g.datablock SPC FieldItem.getClassName() SPC %g.getCount());
// expect: FieldArmor ItemData 1
