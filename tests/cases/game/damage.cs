// Damage and death: the engine keeps a shape's damage level between 0 and its
// datablock's maxDamage and tells the datablock onDamage and onDisabled; the
// game's scripts turn a disabled player into a death of its client.
// expect: Executing game/damage.cs.
%ann = simAddClient("Ann");
// expect: CADD: Ann
// expect: -> Ann: ServerMessage("MsgConnectionAccepted", "Welcome, %1.", "Ann")
%bob = simAddClient("Bob");
// expect: CADD: Bob
// expect: -> Ann: ServerMessage("MsgClientJoin", "%1 connected.", "Bob")
// expect: -> Bob: ServerMessage("MsgConnectionAccepted", "Welcome, %1.", "Bob")

// The armour's methods live in Armor:: (its className), as the game writes them.
echo(PlayerStandardArmor.maxDamage SPC PlayerStandardArmor.className SPC PlayerStandardArmor.isMethod("damage"));
// expect: 100 Armor 1
function Armor::onDamage(%this, %obj, %delta) { echo("onDamage " @ %this.getName() SPC %delta SPC %obj.getDamageLevel()); }

%p = %bob.player;
%p.damage(%ann.player, %p.getPosition(), 30, "gun");
// expect: onDamage PlayerStandardArmor 30 30
echo(%p.getState() SPC %p.getDamagePercent());
// expect: Move 0.3
// Past maxDamage the level stops there, the player is dead and the killer scores.
%p.damage(%ann.player, %p.getPosition(), 500, "gun");
// expect: onDamage PlayerStandardArmor 70 100
// expect: -> Ann: ServerMessage("MsgClientKilled", "%1 was killed by %2.", "Bob", "Ann")
// expect: -> Bob: ServerMessage("MsgClientKilled", "%1 was killed by %2.", "Bob", "Ann")
echo(%p.getState() SPC %p.getDamageLevel() SPC %ann.score SPC %bob.player);
// expect: Dead 100 1 0
// A dead player takes no more damage; the body goes 5 seconds later.
%p.damage(%ann.player, %p.getPosition(), 10, "gun");
simAdvance(5000);
echo(isObject(%p));
// expect: 0

// kill() is damage beyond any armour; with no other client to blame it is a plain death.
%bob.spawnPlayer();
%bob.player.kill("fall");
// expect: onDamage PlayerStandardArmor 100 100
// expect: -> Ann: ServerMessage("MsgClientKilled", "%1 died.", "Bob")
// expect: -> Bob: ServerMessage("MsgClientKilled", "%1 died.", "Bob")
echo(%ann.score);
// expect: 1

// setDamageLevel goes the same way; healing below the maximum brings no callback but onDamage.
%bob.spawnPlayer();
%q = %bob.player;
%q.setDamageLevel(40);
// expect: onDamage PlayerStandardArmor 40 40
%q.setDamageLevel(-5);
// expect: onDamage PlayerStandardArmor -40 0

// The datablock field: what a body's `datablock = X;` sets, read back as the object.
echo(%q.getDataBlock() == PlayerStandardArmor.getId());
// expect: 1
echo(%q.setDataBlock(ClientGroup) SPC %q.getDataBlock().getName());
// expect: game/damage.cs (56): setDataBlock: 'ClientGroup' is not a datablock.
// expect: 0 PlayerStandardArmor
// A shape without a datablock has no maximum and no one to tell.
%s = new StaticShape();
%s.applyDamage(5);
echo(%s.getDamageLevel() SPC %s.getState() SPC %s.getDataBlock());
// expect: 5 Move 0
