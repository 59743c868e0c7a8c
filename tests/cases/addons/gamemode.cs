// GameModeGuiServer::GetMissingAddOns: the game mode's own files first, each
// after a tab, then its add-ons and music. A line whose first word is empty
// (leading blanks) or starts with "//" is skipped.
// expect: Executing addons/gamemode.cs.

echo(GameModeGuiServer::GetMissingAddOns("addons/gm/gamemode.txt"));
// expect-x: \taddons/gm/preview.jpg\taddons/gm/thumb.jpg\taddons/gm/save.grixs\taddons/gm/colorSet.txt\tCase_NoDesc\tLost Tune.ogg
// With every file present the list starts with the first missing item; a
// missing music that comes first has no ".ogg" (the game's own quirk).
echo(GameModeGuiServer::GetMissingAddOns("addons/gm_complete/gamemode.txt"));
// expect-x: Lost\tGone\tAlso Lost.ogg
echo(GameModeGuiServer::GetMissingAddOns("addons/gm_none/gamemode.txt"));
// expect: ERROR: GameModeGuiServer::GetMissingAddOns(addons/gm_none/gamemode.txt) - file does not exist
// expect: 0
