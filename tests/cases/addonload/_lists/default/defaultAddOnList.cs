// The game's default states, read when no list was saved.
$AddOn__AL_LuaOnly = 1;
$AddOn__AL_CsOnly = -1;
