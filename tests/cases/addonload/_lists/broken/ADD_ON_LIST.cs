$AddOn__AL_LuaOnly = 1;
$AddOn__AL_CsOnly = = 1;
