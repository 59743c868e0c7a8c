// Game modes: loading a game mode's add-ons, and required add-ons under a
// game mode (the missing-files check: addonload/gamemode_files.cs).
// library: Vesk
// banner:
// expect: Executing addonload/gamemode.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.
// Every listed add-on is loaded, whatever its state, once per mention; an
// invalid one is reported. JVS_Content does not give way here. The screen
// is not updated at exactly 200 ms, then after AL_CsOnly's 201 ms.
$AddOn__Support_LegacyDoors = 1;
$AddOn__AL_Quote_ = -1;
$AddOnLoaded__AL_Zipped = 1;
$GameModeArg = "addonload/_gm_full/gamemode.txt";
$GameMode::AddOn[0] = "AL_LuaOnly";
$GameMode::AddOn[1] = "AL_CsOnly";
$GameMode::AddOn[2] = "AL_NoDesc";
$GameMode::AddOn[3] = "AL_Quote'";
$GameMode::AddOn[4] = "AL_Zipped";
$GameMode::AddOn[5] = "AL_Syntax";
$GameMode::AddOn[6] = "AL_LuaOnly";
$GameMode::AddOn[7] = "JVS_Content";
$GameMode::AddOn[8] = "AL_Empty";
$GameMode::AddOn[9] = "AL_Missing Thing";
$GameMode::AddOnCount = 10;
$AL_Clock = 1000;
$lastProgressBarTime = 800;
loadGameModeAddOns();
// expect:
// expect: ---------  Loading Add-Ons (Game Mode) (+Vesk) ---------
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/server.lua
// expect: AL_LuaOnly server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_CsOnly
// expect: Executing Add-Ons/AL_CsOnly/server.cs.
// expect: AL_CsOnly server.cs
// expect-x: \x040 datablocks added.
// expect:
// expect: [progress 0.2]
// expect: [repaint]
// expect: isValidAddOn: add-on 'AL_NoDesc' is not valid: it has no description.txt.
// expect: ERROR: Invalid add-on 'AL_NoDesc' specified for game mode 'addonload/_gm_full/gamemode.txt'
// expect-x: \x07Loading Add-On: AL_Quote'
// expect: Executing Add-Ons/AL_Quote'/server.lua
// expect: AL_Quote server.lua
// expect: Executing Add-Ons/AL_Quote'/server.cs.
// expect: AL_Quote' server.cs
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_Zipped \x04(CRC:690102869)
// expect: Executing Add-Ons/AL_Zipped/server.lua
// expect: AL_Zipped server.lua from Add-Ons/AL_Zipped/server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_Syntax
// expect: Syntax error in Add-Ons/AL_Syntax/server.cs, line 2: unexpected '{'.
// expect: >>> function {
// expect-x: \x05ADD-ON AL_Syntax CONTAINS SYNTAX ERRORS
// expect:
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/server.lua
// expect: AL_LuaOnly server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: JVS_Content
// expect: Executing Add-Ons/JVS_Content/server.lua
// expect: JVS_Content server.lua
// expect: Executing Add-Ons/JVS_Content/server.cs.
// expect: JVS_Content server.cs
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_Empty
// expect: Error Loading Add-On AL_Empty: Neither server.cs nor server.lua exist
// expect-x: \x040 datablocks added.
// expect:
// expect: isValidAddOn: add-on 'AL_Missing Thing' is not valid: its name has a space.
// expect: ERROR: Invalid add-on 'AL_Missing Thing' specified for game mode 'addonload/_gm_full/gamemode.txt'
// expect:
// A dedicated server has no loading screen.
$Server::Dedicated = 1;
$lastProgressBarTime = 0;
$GameMode::AddOnCount = 1;
loadGameModeAddOns();
// expect:
// expect: ---------  Loading Add-Ons (Game Mode) (+Vesk) ---------
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/server.lua
// expect: AL_LuaOnly server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect:
echo(Canvas.repaintCount);
// expect: 1
$Server::Dedicated = 0;
$GameMode::AddOnCount = 10;
// Required add-ons under the game mode. AL_LuaOnly is loaded: None at once,
// silently. The pass above cleared the other flags: AL_CsOnly has no state
// 1, so it is not loaded; JVS_Content is kept while the game mode lists it,
// and forced without a state it loads and answers Disabled.
echo(forceRequiredAddOn_L("AL_LuaOnly") SPC loadRequiredAddOn_L("AL_CsOnly") SPC forceRequiredAddOn_L("JVS_Content"));
// expect:   Loading Add-On JVS_Content
// expect: Executing Add-Ons/JVS_Content/server.lua
// expect: JVS_Content server.lua
// expect: Executing Add-Ons/JVS_Content/server.cs.
// expect: JVS_Content server.cs
// expect: 0 2 2
deleteVariables("$AddOnLoaded__AL_LuaOnly");
echo(forceRequiredAddOn_L("AL_LuaOnly"));
// expect:   Loading Add-On AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/server.lua
// expect: AL_LuaOnly server.lua
// expect: 2
echo(loadRequiredAddOn_L("AL_Empty"));
// expect: 2
// Not in the game mode: reported, a message box in 11 ms, one disconnect
// in 10 ms however many fail. Without JVS_Content in the list the name is
// Support_LegacyDoors.
$GameMode::AddOnCount = 6;
echo(forceRequiredAddOn_L("AL_Both"));
// expect: ERROR: ForceRequiredAddOn_L('AL_Both') - you can't force load an add-on that is not included in gamemode.txt
// expect: 1
echo(loadRequiredAddOn_L("AL_Req B"));
// expect: ERROR: LoadRequiredAddOn_L('AL_Req_B') - you can't force load an add-on that is not included in gamemode.txt
// expect: 1
echo(forceRequiredAddOn_L("JVS_Content"));
// expect: ERROR: ForceRequiredAddOn_L('Support_LegacyDoors') - you can't force load an add-on that is not included in gamemode.txt
// expect: 1
echo(simAdvance(20));
// expect: [disconnect]
// expect: [MessageBoxOK] Game Mode Error: Required add-on AL_Both should be added to gamemode.txt
// expect: [MessageBoxOK] Game Mode Error: Required add-on AL_Req_B should be added to gamemode.txt
// expect: [MessageBoxOK] Game Mode Error: Required add-on Support_LegacyDoors should be added to gamemode.txt
// expect: 4
// Once it has run, the next failure queues a new one; a dedicated server
// shows no box.
$Server::Dedicated = 1;
echo(loadRequiredAddOn_L("AL_Both"));
// expect: ERROR: LoadRequiredAddOn_L('AL_Both') - you can't force load an add-on that is not included in gamemode.txt
// expect: 1
echo(simAdvance(20));
// expect: [disconnect]
// expect: 1
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
