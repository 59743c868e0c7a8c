// loadAddOns over the fixture add-ons and the saved list.
// library: Vesk
// banner:
// expect: Executing addonload/load.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.
// One pass: the Lua-only copy of System_ReturnToGrix first, then the others
// in search order. Only enabled, valid add-ons load, each with its loading
// line (the zipped one with its CRC), Lua before TS, and the datablocks of
// both. A syntax error in TS runs neither file; a Lua error stops only that
// file. AL_ReqA forces AL_Req_B, which forces AL_ReqC: AL_ReqC is not loaded
// again later in the pass. JVS_Content gives way to Support_LegacyDoors.
// The loading screen shows entry 0, then the entry after AL_CsOnly, which
// moves the clock by 201 ms. The loaded flags of an earlier pass count for
// nothing.
$AddOnLoaded__AL_LuaOnly = 1;
$AL_Clock = 1000;
$lastProgressBarTime = 799;
loadAddOns();
// expect:
// expect:
// expect: --------- Updating Add-On List (+Vesk) ---------
// expect: Executing addonload/_lists/saved/ADD_ON_LIST.cs.
// expect: Executing addonload/_lists/saved/crapOns_Cache.cs.
// expect: crapOns_Cache.cs sees AL_CsOnly as 2
// expect: Checking Add-On AL_Both
// expect: Checking Add-On AL_CsOnly
// expect: Checking Add-On AL_LuaError
// expect: Checking Add-On AL_LuaOnly
// expect: Checking Add-On AL_NoDesc
// expect: Checking Add-On AL_Odd Name
// expect: Checking Add-On AL_Quote'
// expect: Checking Add-On AL_Req_B
// expect: Checking Add-On AL_ReqA
// expect: Checking Add-On AL_ReqC
// expect: Checking Add-On AL_Syntax
// expect: Checking Add-On AL_Zipped
// expect: Checking Add-On JVS_Content
// expect: Checking Add-On Support_LegacyDoors
// expect: Checking Add-On System_ReturnToGrix
// expect:
// expect: [export $AddOn__* to config/server/ADD_ON_LIST.cs]
// expect: $AddOn__AL_Both = "1";
// expect: $AddOn__AL_CsOnly = "1";
// expect: $AddOn__AL_Gone = "1";
// expect: $AddOn__AL_LuaError = "1";
// expect: $AddOn__AL_LuaOnly = "1";
// expect: $AddOn__AL_Quote_ = "-1";
// expect: $AddOn__AL_Req_B = "-1";
// expect: $AddOn__AL_ReqA = "1";
// expect: $AddOn__AL_ReqC = "1";
// expect: $AddOn__AL_Syntax = "1";
// expect: $AddOn__AL_Zipped = "1";
// expect: $AddOn__JVS_Content = "1";
// expect: $AddOn__Support_LegacyDoors = "1";
// expect: $AddOn__System_ReturnToGrix = "1";
// expect: ---------  Loading Add-Ons (+Vesk) ---------
// expect: [progress 0]
// expect: [repaint]
// expect-x: \x07Loading Add-On: System_ReturnToGrix
// expect: Executing Add-Ons/System_ReturnToGrix/server.lua
// expect: System_ReturnToGrix server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_Both
// expect: Executing Add-Ons/AL_Both/server.lua
// expect: AL_Both server.lua
// expect: Executing Add-Ons/AL_Both/server.cs.
// expect: AL_Both server.cs sees 1
// expect-x: \x042 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_CsOnly
// expect: Executing Add-Ons/AL_CsOnly/server.cs.
// expect: AL_CsOnly server.cs
// expect-x: \x040 datablocks added.
// expect:
// expect: [progress 0.2]
// expect: [repaint]
// expect-x: \x07Loading Add-On: AL_LuaError
// expect: Executing Add-Ons/AL_LuaError/server.lua
// expect-x: \x03Lua error: AL_LuaError fails
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: Add-Ons/AL_LuaError/server.lua:3: in function 'fail'
// expect: Add-Ons/AL_LuaError/server.lua:5: in function 'chunk'
// expect-x: \x03  (call: _vesk_exec)
// expect: Executing Add-Ons/AL_LuaError/server.cs.
// expect: AL_LuaError server.cs runs after its Lua error
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/server.lua
// expect: AL_LuaOnly server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_ReqA
// expect: Executing Add-Ons/AL_ReqA/server.cs.
// expect: AL_ReqA forces AL_Req B
// expect:   Loading Add-On AL_Req_B
// expect: Executing Add-Ons/AL_Req_B/server.lua
// expect: AL_Req_B asks for AL_ReqA: 0
// expect:   Loading Add-On AL_ReqC
// expect: Executing Add-Ons/AL_ReqC/server.lua
// expect: AL_ReqC server.lua
// expect: Executing Add-Ons/AL_ReqC/server.cs.
// expect: AL_ReqC forces AL_ReqA: 0
// expect: AL_Req_B forces AL_ReqC: 0
// expect: AL_ReqA got 2
// expect-x: \x040 datablocks added.
// expect:
// expect-x: \x07Loading Add-On: AL_Syntax
// expect: Syntax error in Add-Ons/AL_Syntax/server.cs, line 2: unexpected '{'.
// expect: >>> function {
// expect-x: \x05ADD-ON AL_Syntax CONTAINS SYNTAX ERRORS
// expect:
// expect-x: \x07Loading Add-On: AL_Zipped \x04(CRC:690102869)
// expect: Executing Add-Ons/AL_Zipped/server.lua
// expect: AL_Zipped server.lua from Add-Ons/AL_Zipped/server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect:   Skipping JVS_Content in favor of Support_LegacyDoors
// expect-x: \x07Loading Add-On: Support_LegacyDoors
// expect: Executing Add-Ons/Support_LegacyDoors/server.lua
// expect: Support_LegacyDoors server.lua
// expect-x: \x040 datablocks added.
// expect:
// expect:
echo(Canvas.repaintCount SPC LoadingProgress.getValue() SPC $lastProgressBarTime);
// expect: 2 0.2 1201
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
