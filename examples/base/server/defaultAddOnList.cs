// Add-ons a fresh game enables. The game writes the player's own choices to
// config/server/ADD_ON_LIST.cs, which then takes the place of this file.
$AddOn__Script_Hello = 1;
$AddOn__Script_Countdown = 1;
$AddOn__Script_Off = -1;
$AddOn__Lua_Greeter = 1;
$AddOn__Lua_Modules = 1;
$AddOn__Lua_Motd = 1;
$AddOn__Mixed_Scores = 1;
$AddOn__Lua_Round = 1;
