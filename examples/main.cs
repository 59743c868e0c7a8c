// What the game does at start: load the enabled add-ons, let one player in,
// then hand over to the console.
loadAddOns();
simAddClient("Ann").setName("LocalClient");
echo("Type TS at the console, or Lua after a quote: hello(\"you\"); countdown(3);");
echo("  serverCmdGreet(LocalClient, \"hi\"); Scores_add(\"Ann\", 3); 'grix.Scores_add(\"Bob\", 5);");
