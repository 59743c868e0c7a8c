// datablock works as new does, for datablock classes only, and each one
// joins DataBlockGroup.
// expect: Executing lang/datablock.cs.

%before = DataBlockGroup.getCount();
%d = datablock ItemData(SwordData) { damage = 10; shapeFile[0] = "sword.dts"; };
datablock ItemData(BigSwordData : SwordData) { damage = 25; };
echo(SwordData.damage SPC SwordData.shapeFile0 SPC BigSwordData.damage SPC BigSwordData.shapeFile0);
// expect: 10 sword.dts 25 sword.dts
echo((%d == SwordData.getId()) SPC BigSwordData.getClassName() SPC DataBlockGroup.getCount() - %before);
// expect: 1 ItemData 2
echo(DataBlockGroup.isMember(SwordData) SPC DataBlockGroup.isMember(BigSwordData) SPC (SwordData.getGroup() == DataBlockGroup.getId()));
// expect: 1 1 1
// Any class below SimDataBlock will do.
datablock AudioProfile(Beep) { fileName = "beep.wav"; };
echo(Beep.getClassName() SPC DataBlockGroup.isMember(Beep));
// expect: AudioProfile 1
// new of a datablock class also joins the group.
%n = new PlayerData(ByNew);
echo(DataBlockGroup.isMember(%n));
// expect: 1

// Other classes are refused with 0 and an error line; so are unknown ones.
echo(datablock ScriptObject(NotData) { x = 1; });
// expect: lang/datablock.cs (24): ScriptObject is not a datablock class.
// expect: 0
echo(isObject(NotData) SPC DataBlockGroup.getCount() - %before);
// expect: 0 4
echo(datablock NoSuchData(Nope));
// expect: lang/datablock.cs (29): Unable to instantiate non-object class NoSuchData.
// expect: 0
