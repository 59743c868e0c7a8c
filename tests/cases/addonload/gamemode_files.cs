// GameModeGuiServer::GetMissingAddOns: the missing-files check of a game
// mode file.
// library: Vesk
// banner:
// expect: Executing addonload/gamemode_files.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.
// The first missing item of a complete game mode is a music, alone and
// without ".ogg" (the game's own quirk). Comments, blank and indented lines,
// and other labels are skipped; labels ignore case; an add-on needs its
// description and a server.cs or server.lua (zipped ones count).
echo(GameModeGuiServer::GetMissingAddOns("addonload/_gm_full/gamemode.txt"));
// expect-x: AL_Lost Song\tAL_NoDesc\tAL_Empty\tAL_Missing Thing\t\tAL_\xC3\x9Cn\xC3\xAF\tAL_Lost Too.ogg\tAL_Other
// The game mode's own files come first, each after a tab.
echo(GameModeGuiServer::GetMissingAddOns("addonload/_gm_bare/gamemode.txt"));
// expect-x: \taddonload/_gm_bare/description.txt\taddonload/_gm_bare/preview.jpg\taddonload/_gm_bare/thumb.jpg\taddonload/_gm_bare/save.grixs\taddonload/_gm_bare/colorSet.txt\tAL_Lost Song.ogg
echo(GameModeGuiServer::GetMissingAddOns("addonload/_gm_none/gamemode.txt"));
// expect: ERROR: GameModeGuiServer::GetMissingAddOns(addonload/_gm_none/gamemode.txt) - file does not exist
// expect: 0
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
