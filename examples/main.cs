// What the game does at start: load the enabled add-ons, then hand over to the console.
loadAddOns();
echo("Type TS at the console; try hello(\"you\"); or countdown(3);");
