// The game's own forceRequiredAddOn and loadRequiredAddOn, which run only
// server.cs, with the fixture add-ons in Add-Ons/.
// expect: Executing addons/required.cs.

echo($Error::None SPC $Error::AddOn_NotFound SPC $Error::AddOn_Disabled);
// expect: 0 1 2

// Without a game mode. A disabled add-on is not loaded by loadRequiredAddOn ...
$AddOn__Case_Good = -1;
echo(loadRequiredAddOn("Case_Good"));
// expect: 2
// ... but forced all the same, and the caller learns that it was disabled.
echo(forceRequiredAddOn("Case_Good"));
// expect:   Loading Add-On Case_Good
// expect: Executing Add-Ons/Case_Good/server.cs.
// expect: Case_Good server.cs run 1
// expect: 2
// Loaded once per pass, under any spelling that maps to the same folder.
echo(forceRequiredAddOn("Case_Good") SPC loadRequiredAddOn("Case Good"));
// expect: 0 0

// An add-on with no enabled state, or an invalid one, is not found.
echo(forceRequiredAddOn("Case_Unknown"));
// expect: ERROR: ForceRequiredAddOn() - Case_Unknown is not a valid add-on
// expect: 1
$AddOn__Case_NoDesc = 1;
echo(forceRequiredAddOn("Case_NoDesc"));
// expect: isValidAddOn: add-on 'Case_NoDesc' is not valid: it has no description.txt.
// expect: ERROR: ForceRequiredAddOn() - Case_NoDesc is not a valid add-on
// expect: 1

// An enabled add-on loads through either function.
deleteVariables("$AddOnLoaded__*");
$AddOn__Case_Good = 1;
echo(loadRequiredAddOn("Case_Good"));
// expect:   Loading Add-On Case_Good
// expect: Executing Add-Ons/Case_Good/server.cs.
// expect: Case_Good server.cs run 2
// expect: 0

// "JVS_Content" stands for Support_LegacyDoors unless it is there and wanted.
echo(loadRequiredAddOn("JVS_Content"));
// expect: 2
echo(forceRequiredAddOn("JVS_Content"));
// expect: ERROR: ForceRequiredAddOn() - Support_LegacyDoors is not a valid add-on
// expect: 1

// Under a game mode only its own add-ons may be required. Each refusal
// reports and queues a message box (11 ms); one disconnect (10 ms) at most.
deleteVariables("$AddOnLoaded__*");
$GameModeArg = "Add-Ons/GameMode_Case/gamemode.txt";
$GameMode::AddOn[0] = "Case_Good";
$GameMode::AddOnCount = 1;
echo(loadRequiredAddOn("Case_Other"));
// expect: ERROR: LoadRequiredAddOn('Case_Other') - you can't force load an add-on that is not included in gamemode.txt
// expect: 1
echo(forceRequiredAddOn("Case_Third"));
// expect: ERROR: ForceRequiredAddOn('Case_Third') - you can't force load an add-on that is not included in gamemode.txt
// expect: 1
echo(simAdvance(20));
// expect: [disconnect]
// expect: [MessageBoxOK] Game Mode Error: Required add-on Case_Other should be added to gamemode.txt
// expect: [MessageBoxOK] Game Mode Error: Required add-on Case_Third should be added to gamemode.txt
// expect: 3
// A dedicated server has no window for the box; the next disconnect is queued anew.
$Server::Dedicated = 1;
echo(GameWindowExists() SPC loadRequiredAddOn("Case_Fourth"));
// expect: ERROR: LoadRequiredAddOn('Case_Fourth') - you can't force load an add-on that is not included in gamemode.txt
// expect: 0 1
// The game mode's own add-on needs no enabled state there.
deleteVariables("$AddOn__Case_Good");
echo(forceRequiredAddOn("Case_Good"));
// expect:   Loading Add-On Case_Good
// expect: Executing Add-Ons/Case_Good/server.cs.
// expect: Case_Good server.cs run 3
// expect: 2
echo("end of inputs");
// expect: end of inputs
// expect: [disconnect]
