// Clients join, talk, send commands and leave through the sim's drivers; what
// each client receives is on the console as "-> Name: Command(args)".
// expect: Executing game/clients.cs.

%ann = simAddClient("Ann");
// expect: CADD: Ann
// expect: -> Ann: ServerMessage("MsgConnectionAccepted", "Welcome, %1.", "Ann")
%bob = simAddClient("Bob");
// expect: CADD: Bob
// expect: -> Ann: ServerMessage("MsgClientJoin", "%1 connected.", "Bob")
// expect: -> Bob: ServerMessage("MsgConnectionAccepted", "Welcome, %1.", "Bob")

// A connection is a GameConnection in ClientGroup, with the fields scripts read.
echo(%ann.getClassName() SPC ClientGroup.getCount() SPC ClientGroup.isMember(%bob) SPC %bob.name SPC %bob.isAdmin SPC %bob.score);
// expect: GameConnection 2 1 Bob 0 0
// Each has a player of the standard armour, spawned along the x axis.
%p = %ann.player;
echo(%p.getClassName() SPC %p.getDataBlock().getName() SPC (%p.client == %ann) SPC MissionCleanup.isMember(%p) SPC %p.getPosition() SPC %bob.player.getPosition());
// expect: Player PlayerStandardArmor 1 1 4 0 0 8 0 0

// Chat: trimmed, shown on the server's console, sent to everyone; blank is dropped.
simClientChat(%ann, "  hello  ");
// expect: Ann: hello
// expect: -> Ann: ChatMessage("%1: %2", "Ann", "hello")
// expect: -> Bob: ChatMessage("%1: %2", "Ann", "hello")
simClientChat(%bob, "   ");

// A command arrives as serverCmd<name>(%client, args...), the client's id first.
function serverCmdGive(%client, %what, %count) { echo(%client.name SPC "wants" SPC %count SPC %what SPC %client.getClassName()); }
simClientCommand(%bob, "give", "apples", 3);
// expect: Bob wants 3 apples GameConnection
simClientCommand(%bob, "nothing");
// expect: game/clients.cs (32): Unknown command serverCmdnothing.

// messageClient, messageAll and messageAllExcept; trailing empty arguments are not shown.
messageClient(%ann, 'MsgInfo', "just %1", "you", "", "");
// expect: -> Ann: ServerMessage("MsgInfo", "just %1", "you")
messageAllExcept(%ann, 'MsgInfo', "not Ann");
// expect: -> Bob: ServerMessage("MsgInfo", "not Ann")
commandToClient(%bob, 'Custom', "", "a");
// expect: -> Bob: Custom("", "a")

// Leaving: onDrop, onClientLeaveGame takes the player, the others hear it, the object goes.
simRemoveClient(%ann);
// expect: CDROP: Ann
// expect: -> Bob: ServerMessage("MsgClientDrop", "%1 has left the game.", "Ann")
echo(isObject(%ann) SPC isObject(%p) SPC ClientGroup.getCount());
// expect: 0 0 1

// Anything other than a client is refused with an error line.
simClientChat(Nobody, "gone");
// expect: game/clients.cs (51): simClientChat: 'Nobody' is not a client.
simClientCommand(MissionCleanup, "give");
// expect: game/clients.cs (53): simClientCommand: 'MissionCleanup' is not a client.
commandToClient("", 'X');
// expect: game/clients.cs (55): commandToClient: '' is not a client.
simRemoveClient(PlayerStandardArmor);
// expect: game/clients.cs (57): simRemoveClient: 'PlayerStandardArmor' is not a client.
