// A round of Lua_Round with two clients, as a test plays it (the suite runs
// this after main.cs, in tests/examples/): `./run --exec round.cs` shows it.
%ann = LocalClient;
%bob = simAddClient("Bob");
simClientCommand(%bob, "startRound");
%ann.isAdmin = 1;
simClientCommand(%ann, "startRound");
simClientChat(%bob, "good luck");

// Ann shoots Bob twice; he comes back 3 seconds later, then falls on his own.
%bob.player.damage(%ann.player, %bob.player.getPosition(), 60, "gun");
%bob.player.damage(%ann.player, %bob.player.getPosition(), 60, "gun");
simAdvance(3000);
echo("Bob is back: " @ isObject(%bob.player) SPC %bob.player.getState());
%bob.player.kill();
simAdvance(30000);
simRemoveClient(%bob);
