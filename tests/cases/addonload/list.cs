// updateAddOnList and the custom game list over the fixture add-ons, with the
// saved, default, missing and broken list files.
// library: Vesk
// banner:
// expect: Executing addonload/list.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.
// The saved list, then the cache; each found add-on once, in search order;
// invalid ones (no description, a space) lose their state, listed ones that
// are gone keep it, new ones start disabled. States of 1 or more become 1,
// anything else -1. What was set before the update is gone.
$AddOn__AL_Stale = 1;
updateAddOnList();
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
// The custom game list: the valid ones, Lua-only included.
CustomGameGuiServer::populateAddOnList();
for (%i = 0; %i < $CustomGameGuiServer::AddOnCount; %i++)
    echo(%i SPC $CustomGameGuiServer::AddOn[%i]);
    // expect: 0 AL_Both
    // expect: 1 AL_CsOnly
    // expect: 2 AL_LuaError
    // expect: 3 AL_LuaOnly
    // expect: 4 AL_Quote'
    // expect: 5 AL_Req_B
    // expect: 6 AL_ReqA
    // expect: 7 AL_ReqC
    // expect: 8 AL_Syntax
    // expect: 9 AL_Zipped
    // expect: 10 JVS_Content
    // expect: 11 Support_LegacyDoors
    // expect: 12 System_ReturnToGrix
// It starts over each time.
$CustomGameGuiServer::AddOn99 = "stale";
CustomGameGuiServer::populateAddOnList();
echo($CustomGameGuiServer::AddOnCount SPC "[" @ $CustomGameGuiServer::AddOn99 @ "]");
// expect: 13 []
// Without a saved list the default one is read.
$AL_Lists = "default";
updateAddOnList();
// expect:
// expect: --------- Updating Add-On List (+Vesk) ---------
// expect: Executing addonload/_lists/default/defaultAddOnList.cs.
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
// expect: $AddOn__AL_Both = "-1";
// expect: $AddOn__AL_CsOnly = "-1";
// expect: $AddOn__AL_LuaError = "-1";
// expect: $AddOn__AL_LuaOnly = "1";
// expect: $AddOn__AL_Quote_ = "-1";
// expect: $AddOn__AL_Req_B = "-1";
// expect: $AddOn__AL_ReqA = "-1";
// expect: $AddOn__AL_ReqC = "-1";
// expect: $AddOn__AL_Syntax = "-1";
// expect: $AddOn__AL_Zipped = "-1";
// expect: $AddOn__JVS_Content = "-1";
// expect: $AddOn__Support_LegacyDoors = "-1";
// expect: $AddOn__System_ReturnToGrix = "-1";
// Without either, exec reports the missing default list, and every add-on
// starts disabled.
$AL_Lists = "none";
updateAddOnList();
// expect:
// expect: --------- Updating Add-On List (+Vesk) ---------
// expect: addonload/_harness.cs (51): exec: file not found: addonload/_lists/none/defaultAddOnList.cs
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
// expect: $AddOn__AL_Both = "-1";
// expect: $AddOn__AL_CsOnly = "-1";
// expect: $AddOn__AL_LuaError = "-1";
// expect: $AddOn__AL_LuaOnly = "-1";
// expect: $AddOn__AL_Quote_ = "-1";
// expect: $AddOn__AL_Req_B = "-1";
// expect: $AddOn__AL_ReqA = "-1";
// expect: $AddOn__AL_ReqC = "-1";
// expect: $AddOn__AL_Syntax = "-1";
// expect: $AddOn__AL_Zipped = "-1";
// expect: $AddOn__JVS_Content = "-1";
// expect: $AddOn__Support_LegacyDoors = "-1";
// expect: $AddOn__System_ReturnToGrix = "-1";
// A saved list that does not compile sets nothing.
$AL_Lists = "broken";
updateAddOnList();
// expect:
// expect: --------- Updating Add-On List (+Vesk) ---------
// expect: Syntax error in addonload/_lists/broken/ADD_ON_LIST.cs, line 2: unexpected '='.
// expect: >>> $AddOn__AL_CsOnly = = 1;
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
// expect: $AddOn__AL_Both = "-1";
// expect: $AddOn__AL_CsOnly = "-1";
// expect: $AddOn__AL_LuaError = "-1";
// expect: $AddOn__AL_LuaOnly = "-1";
// expect: $AddOn__AL_Quote_ = "-1";
// expect: $AddOn__AL_Req_B = "-1";
// expect: $AddOn__AL_ReqA = "-1";
// expect: $AddOn__AL_ReqC = "-1";
// expect: $AddOn__AL_Syntax = "-1";
// expect: $AddOn__AL_Zipped = "-1";
// expect: $AddOn__JVS_Content = "-1";
// expect: $AddOn__Support_LegacyDoors = "-1";
// expect: $AddOn__System_ReturnToGrix = "-1";
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
