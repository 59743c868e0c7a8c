// The saved states the loader cases start from.
$AddOn__AL_Both = 1;
$AddOn__AL_CsOnly = "2";
$AddOn__AL_Gone = 1;
$AddOn__AL_LuaError = 1;
$AddOn__AL_LuaOnly = 1;
$AddOn__AL_NoDesc = 1;
$AddOn__AL_ReqA = 1;
$AddOn__AL_Req_B = "0.9";
$AddOn__AL_ReqC = 1;
$AddOn__AL_Syntax = 1;
$AddOn__AL_Zipped = "1.5";
$AddOn__JVS_Content = 1;
$AddOn__System_ReturnToGrix = "yes";
