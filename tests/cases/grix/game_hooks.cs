// A Lua add-on's hooks on the game's callbacks and a command of its own,
// driven through the sim's clients: each hook sees the client as an object.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/game_hooks.cs.
luaexec("grix/_game_hooks.lua");
// expect: Executing grix/_game_hooks.lua
%ann = simAddClient("Ann");
// expect: CADD: Ann
// expect: -> Ann: ServerMessage("MsgConnectionAccepted", "Welcome, %1.", "Ann")
// expect: spawning for GameConnection Ann
// expect: entered: GameConnection Ann, player Player
%bob = simAddClient("Bob");
// expect: CADD: Bob
// expect: -> Ann: ServerMessage("MsgClientJoin", "%1 connected.", "Bob")
// expect: -> Bob: ServerMessage("MsgConnectionAccepted", "Welcome, %1.", "Bob")
// expect: spawning for GameConnection Bob
// expect: entered: GameConnection Bob, player Player
simClientCommand(%bob, "Ping", 7);
// expect: -> Bob: ServerMessage("MsgPong", "pong 7")
simClientChat(%bob, "hi");
// expect: chat held back: GameConnection Bob said hi
%bob.player.kill("fall");
// expect: damage 10000 to GameConnection Bob from nil by fall
// expect: -> Ann: ServerMessage("MsgClientKilled", "%1 died.", "Bob")
// expect: -> Bob: ServerMessage("MsgClientKilled", "%1 died.", "Bob")
// expect: death of GameConnection Bob, killer nil
%bob.spawnPlayer();
// expect: spawning for GameConnection Bob
%ann.player.damage(%bob.player, "0 0 0", 250, "gun");
// expect: damage 250 to GameConnection Ann from GameConnection Bob by gun
// expect: -> Ann: ServerMessage("MsgClientKilled", "%1 was killed by %2.", "Ann", "Bob")
// expect: -> Bob: ServerMessage("MsgClientKilled", "%1 was killed by %2.", "Ann", "Bob")
// expect: death of GameConnection Ann, killer GameConnection Bob, score 1
simRemoveClient(%ann);
// expect: leaving: GameConnection Ann
// expect: CDROP: Ann
// expect: -> Bob: ServerMessage("MsgClientDrop", "%1 has left the game.", "Ann")
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
