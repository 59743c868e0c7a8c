// forceRequiredAddOn_L and loadRequiredAddOn_L without a game mode: the
// substitution of JVS_Content, names with spaces, quotes and other bytes,
// and each result.
// library: Vesk
// banner:
// expect: Executing addonload/required.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.
// While Support_LegacyDoors is enabled it stands for JVS_Content (a Lua-only
// add-on, run through luaexec); once loaded it answers None silently.
$AddOn__Support_LegacyDoors = 1;
$AddOn__JVS_Content = 1;
echo(forceRequiredAddOn_L("JVS_Content"));
// expect:   Loading Add-On Support_LegacyDoors
// expect: Executing Add-Ons/Support_LegacyDoors/server.lua
// expect: Support_LegacyDoors server.lua
// expect: 0
echo(loadRequiredAddOn_L("JVS_Content") SPC forceRequiredAddOn_L("Support_LegacyDoors"));
// expect: 0 0
// JVS_Content itself when it is enabled, the other is not, and its server.cs
// exists; when neither is enabled the name is Support_LegacyDoors again.
$AddOn__Support_LegacyDoors = -1;
echo(loadRequiredAddOn_L("JVS_Content"));
// expect:   Loading Add-On JVS_Content
// expect: Executing Add-Ons/JVS_Content/server.lua
// expect: JVS_Content server.lua
// expect: Executing Add-Ons/JVS_Content/server.cs.
// expect: JVS_Content server.cs
// expect: 0
deleteVariables("$AddOnLoaded__*");
$AddOn__JVS_Content = -1;
echo(loadRequiredAddOn_L("JVS_Content"));
// expect: 2
echo(forceRequiredAddOn_L("JVS_Content"));
// expect:   Loading Add-On Support_LegacyDoors
// expect: Executing Add-Ons/Support_LegacyDoors/server.lua
// expect: Support_LegacyDoors server.lua
// expect: 2
// Forcing a disabled add-on loads it and says so; loading it does neither.
$AddOn__AL_CsOnly = -1;
$AddOn__AL_Both = -1;
echo(forceRequiredAddOn_L("AL_CsOnly"));
// expect:   Loading Add-On AL_CsOnly
// expect: Executing Add-Ons/AL_CsOnly/server.cs.
// expect: AL_CsOnly server.cs
// expect: 2
echo(loadRequiredAddOn_L("AL_Both"));
// expect: 2
// No state at all, or an invalid add-on: not found when forced. Loading
// tests no validity: an enabled add-on without description runs.
deleteVariables("$AddOn__AL_Both");
echo(forceRequiredAddOn_L("AL_Both"));
// expect: ERROR: ForceRequiredAddOn() - AL_Both is not a valid add-on
// expect: 1
$AddOn__AL_NoDesc = 1;
echo(forceRequiredAddOn_L("AL_NoDesc"));
// expect: isValidAddOn: add-on 'AL_NoDesc' is not valid: it has no description.txt.
// expect: ERROR: ForceRequiredAddOn() - AL_NoDesc is not a valid add-on
// expect: 1
echo(loadRequiredAddOn_L("AL_NoDesc"));
// expect:   Loading Add-On AL_NoDesc
// expect: Executing Add-Ons/AL_NoDesc/server.lua
// expect: AL_NoDesc server.lua
// expect: 0
// Spaces become underscores before anything else. AL_Req_B asks for the
// disabled AL_ReqA and forces AL_ReqC, which has no state.
$AddOn__AL_Req_B = 1;
$AddOn__AL_ReqA = -1;
echo(forceRequiredAddOn_L("AL_Req B"));
// expect:   Loading Add-On AL_Req_B
// expect: Executing Add-Ons/AL_Req_B/server.lua
// expect: AL_Req_B asks for AL_ReqA: 2
// expect: ERROR: ForceRequiredAddOn() - AL_ReqC is not a valid add-on
// expect: AL_Req_B forces AL_ReqC: 1
// expect: 0
echo(loadRequiredAddOn_L("AL_Req_B") SPC loadRequiredAddOn_L(" AL_Req_B"));
// expect: 0 2
// An add-on without entry files is reported and counts as loaded; a quote
// or bytes past ASCII are only data.
$AddOn__AL_Empty = 1;
echo(loadRequiredAddOn_L("AL_Empty") SPC loadRequiredAddOn_L("AL_Empty"));
// expect:   Loading Add-On AL_Empty
// expect: Error Loading Add-On AL_Empty: Neither server.cs nor server.lua exist
// expect: 0 0
$AddOn__AL_Quote_ = 1;
echo(forceRequiredAddOn_L("AL_Quote'"));
// expect:   Loading Add-On AL_Quote'
// expect: Executing Add-Ons/AL_Quote'/server.lua
// expect: AL_Quote server.lua
// expect: Executing Add-Ons/AL_Quote'/server.cs.
// expect: AL_Quote' server.cs
// expect: 0
$AddOn__[getSafeVariableName("AL_\xc3\x9cn\xc3\xaf")] = 1;
echo(loadRequiredAddOn_L("AL_\xc3\x9cn\xc3\xaf"));
// expect-x:   Loading Add-On AL_\xC3\x9Cn\xC3\xAF
// expect-x: Error Loading Add-On AL_\xC3\x9Cn\xC3\xAF: Neither server.cs nor server.lua exist
// expect: 0
echo(forceRequiredAddOn_L("AL_\xc3\x9cn\xc3\xaf\""));
// expect-x: ERROR: ForceRequiredAddOn() - AL_\xC3\x9Cn\xC3\xAF" is not a valid add-on
// expect: 1
echo(forceRequiredAddOn_L("") SPC loadRequiredAddOn_L(""));
// expect: ERROR: ForceRequiredAddOn() -  is not a valid add-on
// expect: 1 2
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
