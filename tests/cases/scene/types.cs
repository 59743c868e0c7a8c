// getType answers the host's type mask: the bits of the class and of each
// ancestor (gamebase 1024, shapebase 2048, staticshape 8192 with static 1,
// player 16384, item 32768, brick 33554432 with brickalways and static...).
// expect: Executing scene/types.cs.

%classes = "Player AIPlayer StaticShape fxDTSBrick Item Camera WheeledVehicle Projectile TSStatic Trigger SceneObject ScriptObject SimGroup";
for (%i = 0; %i < getWordCount(%classes); %i++)
{
    %c = getWord(%classes, %i);
    %o = new (%c)();
    echo(%o.getClassName() SPC %o.getType());
    // expect: Player 19456
    // expect: AIPlayer 19456
    // expect: StaticShape 11265
    // expect: fxDTSBrick 100663297
    // expect: Item 35840
    // expect: Camera 7168
    // expect: WheeledVehicle 68608
    // expect: Projectile 263168
    // expect: TSStatic 150994945
    // expect: Trigger 1056
    // expect: SceneObject 0
    // expect: ScriptObject 0
    // expect: SimGroup 0
}

// The bits test as the library's masks do.
%p = new AIPlayer();
echo(((%p.getType() & 16384) != 0) SPC ((%p.getType() & 32768) != 0) SPC ((%p.getType() & 2048) != 0));
// expect: 1 0 1
