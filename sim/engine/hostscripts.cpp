// The game's own TS scripts that exist before the library or any add-on
// runs: the console entry, the loading screen and menu objects, the error
// codes, and the original add-on loaders. These loaders know only
// "server.cs" and "client.cs"; the library replaces most of them with
// versions that keep their lines and globals and add Lua entry files.
#include "engine/builtins.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

// Statements outside functions run as soon as the text is evaluated, so the Gui classes must be
// registered by then. ConsoleEntry::eval copies the field into %text before running it, so a
// command that changes the field does not alter what is run; the field is cleared afterwards.
// loadAddOns() and loadGameModeAddOns() use LoadingProgress and Canvas by name while
// $Server::Dedicated is 0. An empty $GameModeArg selects the branches without a game mode in the
// required add-on functions, and a $GameMode::AddOnCount of 0 makes loops over that list run zero
// times.
const char kObjects[] = R"TS(
new GuiTextEditCtrl(ConsoleEntry);
function ConsoleEntry::eval(%this)
{
    %text = %this.getValue();
    echo("==>" @ %text);
    eval(%text);
    %this.setValue("");
}

new GuiCanvas(Canvas);
new GuiProgressCtrl(LoadingProgress);
new GuiControl(MainMenuGui);

$Error::None = 0;
$Error::AddOn_NotFound = 1;
$Error::AddOn_Disabled = 2;

$Server::Dedicated = 0;
$GameModeArg = "";
$GameMode::AddOnCount = 0;
)TS";

// updateAddOnList, loadAddOns, loadGameModeAddOns, loadClientAddOns.
const char kLoaders[] = R"TS(
function updateAddOnList()
{
    echo("\n--------- Updating Add-On List ---------");
    deleteVariables("$AddOn__*");
    if (isFile("config/server/ADD_ON_LIST.cs"))
        exec("config/server/ADD_ON_LIST.cs");
    else if (isFile("base/server/defaultAddOnList.cs"))
        exec("base/server/defaultAddOnList.cs");
    if (isFile("base/server/crapOns_Cache.cs"))
        exec("base/server/crapOns_Cache.cs");

    %pattern = "Add-Ons/*/server.cs";
    for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
    {
        %path = filePath(%file);
        %dirName = getSubStr(%path, 8, strLen(%path) - 8);
        %varName = getSafeVariableName(%dirName);
        echo("Checking Add-On " @ %dirName);
        if (!isValidAddOn(%dirName, 1))
        {
            deleteVariables("$AddOn__" @ %varName);
            continue;
        }
        if (mFloor($AddOn__[%varName]) <= 0)
            $AddOn__[%varName] = -1;
        else
            $AddOn__[%varName] = 1;
    }
    echo("");
    export("$AddOn__*", "config/server/ADD_ON_LIST.cs");
}

function loadAddOns()
{
    echo("");
    updateAddOnList();
    echo("---------  Loading Add-Ons ---------");
    deleteVariables("$AddOnLoaded__*");

    %count = 0;
    if (isFile("Add-Ons/System_ReturnToGrix/server.cs"))
    {
        %dir[%count] = "System_ReturnToGrix";
        %count++;
    }
    %pattern = "Add-Ons/*/server.cs";
    for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
    {
        %path = filePath(%file);
        %dirName = getSubStr(%path, 8, strLen(%path) - 8);
        if (%dirName $= "System_ReturnToGrix")
            continue;
        %dir[%count] = %dirName;
        %count++;
    }

    for (%i = 0; %i < %count; %i++)
    {
        %dirName = %dir[%i];
        if (!$Server::Dedicated && getRealTime() - $lastProgressBarTime > 200)
        {
            LoadingProgress.setValue(%i / %count);
            $lastProgressBarTime = getRealTime();
            Canvas.repaint();
        }
        %varName = getSafeVariableName(%dirName);
        if ($AddOn__[%varName] !$= "1" || !isValidAddOn(%dirName))
            continue;
        if (%dirName $= "JVS_Content" && $AddOn__["Support_LegacyDoors"] $= "1")
        {
            echo("  Skipping JVS_Content in favor of Support_LegacyDoors");
            continue;
        }
        if ($AddOnLoaded__[%varName] $= "1")
            continue;
        $AddOnLoaded__[%varName] = 1;

        %zip = "Add-Ons/" @ %dirName @ ".zip";
        if (isFile(%zip))
            echo("\c5Loading Add-On: " @ %dirName @ " \c2(CRC:" @ getFileCRC(%zip) @ ")");
        else
            echo("\c5Loading Add-On: " @ %dirName);
        if (!VerifyAddOnScripts(%dirName))
        {
            echo("\c3ADD-ON " @ %dirName @ " CONTAINS SYNTAX ERRORS\n");
            continue;
        }
        %before = DataBlockGroup.getCount();
        exec("Add-Ons/" @ %dirName @ "/server.cs");
        echo("\c2" @ DataBlockGroup.getCount() - %before @ " datablocks added.");
        echo("");
    }
    echo("");
}

function loadGameModeAddOns()
{
    echo("");
    echo("---------  Loading Add-Ons (Game Mode) ---------");
    deleteVariables("$AddOnLoaded__*");

    for (%i = 0; %i < $GameMode::AddOnCount; %i++)
    {
        %dirName = $GameMode::AddOn[%i];
        if (!$Server::Dedicated && getRealTime() - $lastProgressBarTime > 200)
        {
            LoadingProgress.setValue(%i / $GameMode::AddOnCount);
            $lastProgressBarTime = getRealTime();
            Canvas.repaint();
        }
        if (!isValidAddOn(%dirName))
        {
            error("ERROR: Invalid add-on '" @ %dirName @ "' specified for game mode '" @ $GameModeArg @ "'");
            continue;
        }
        $AddOnLoaded__[getSafeVariableName(%dirName)] = 1;

        %zip = "Add-Ons/" @ %dirName @ ".zip";
        if (isFile(%zip))
            echo("\c5Loading Add-On: " @ %dirName @ " \c2(CRC:" @ getFileCRC(%zip) @ ")");
        else
            echo("\c5Loading Add-On: " @ %dirName);
        if (!VerifyAddOnScripts(%dirName))
        {
            echo("\c3ADD-ON " @ %dirName @ " CONTAINS SYNTAX ERRORS\n");
            continue;
        }
        %before = DataBlockGroup.getCount();
        exec("Add-Ons/" @ %dirName @ "/server.cs");
        echo("\c2" @ DataBlockGroup.getCount() - %before @ " datablocks added.");
        echo("");
    }
    echo("");
}

function loadClientAddOns()
{
    echo("");
    echo("---------  Loading Client Add-Ons ---------");
    if (isFile("base/server/crapOns_Cache.cs"))
        exec("base/server/crapOns_Cache.cs");

    %count = 0;
    if (isFile("Add-Ons/System_ReturnToGrix/client.cs"))
    {
        %dir[%count] = "System_ReturnToGrix";
        %count++;
    }
    %pattern = "Add-Ons/*/client.cs";
    for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
    {
        %path = filePath(%file);
        %dirName = getSubStr(%path, 8, strLen(%path) - 8);
        if (%dirName $= "System_ReturnToGrix")
            continue;
        %dir[%count] = %dirName;
        %count++;
    }

    for (%i = 0; %i < %count; %i++)
    {
        %dirName = %dir[%i];
        echo("");
        echo("Client checking Add-On: " @ %dirName);
        if (!clientIsValidAddOn(%dirName, 1))
            continue;
        %zip = "Add-Ons/" @ %dirName @ ".zip";
        if (isFile(%zip))
            echo("\c5Loading Add-On: " @ %dirName @ " \c2(CRC:" @ getFileCRC(%zip) @ ")");
        else
            echo("\c5Loading Add-On: " @ %dirName);
        if (!ClientVerifyAddOnScripts(%dirName))
            echo("\c3ADD-ON " @ %dirName @ " CONTAINS SYNTAX ERRORS\n");
        else
            exec("Add-Ons/" @ %dirName @ "/client.cs");
    }
    echo("");
}
)TS";

// The custom game and game mode dialogs' add-on lists.
const char kDialogs[] = R"TS(
function CustomGameGuiServer::populateAddOnList()
{
    deleteVariables("$CustomGameGuiServer::AddOn*");
    $CustomGameGuiServer::AddOnCount = 0;
    %pattern = "Add-Ons/*/server.cs";
    for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
    {
        %path = filePath(%file);
        %dirName = getSubStr(%path, 8, strLen(%path) - 8);
        if (!isValidAddOn(%dirName, 1))
            continue;
        $CustomGameGuiServer::AddOn[$CustomGameGuiServer::AddOnCount] = %dirName;
        $CustomGameGuiServer::AddOnCount++;
    }
}

function GameModeGuiServer::GetMissingAddOns(%filename)
{
    if (!isFile(%filename))
    {
        error("ERROR: GameModeGuiServer::GetMissingAddOns(" @ %filename @ ") - file does not exist");
        return 0;
    }
    %path = filePath(%filename);
    %missing = "";
    if (!isFile(%path @ "/description.txt")) %missing = %missing TAB %path @ "/description.txt";
    if (!isFile(%path @ "/preview.jpg")) %missing = %missing TAB %path @ "/preview.jpg";
    if (!isFile(%path @ "/thumb.jpg")) %missing = %missing TAB %path @ "/thumb.jpg";
    if (!isFile(%path @ "/save.grixs")) %missing = %missing TAB %path @ "/save.grixs";
    if (!isFile(%path @ "/colorSet.txt")) %missing = %missing TAB %path @ "/colorSet.txt";

    %file = new FileObject();
    %file.openForRead(%filename);
    while (!%file.isEOF())
    {
        %line = %file.readLine();
        %label = getWord(%line, 0);
        %value = trim(getWords(%line, 1, 999));
        if (%label $= "" || getSubStr(%label, 0, 2) $= "//")
            continue;
        if (%label $= "ADDON")
        {
            if (!isFile("Add-Ons/" @ %value @ "/description.txt") || !isFile("Add-Ons/" @ %value @ "/server.cs"))
            {
                if (%missing $= "")
                    %missing = %value;
                else
                    %missing = %missing TAB %value;
            }
        }
        else if (%label $= "MUSIC")
        {
            if (!isFile("Add-Ons/Music/" @ %value @ ".ogg"))
            {
                if (%missing $= "")
                    %missing = %value;
                else
                    %missing = %missing TAB %value @ ".ogg";
            }
        }
    }
    %file.close();
    %file.delete();
    return %missing;
}
)TS";

// Required add-ons: the game's pair, which only runs "server.cs".
const char kRequired[] = R"TS(
function _requiredAddOnName(%dirName)
{
    if (%dirName $= "JVS_Content")
    {
        if ($GameModeArg $= "")
        {
            if ($AddOn__["Support_LegacyDoors"] $= "1" || !isFile("add-ons/JVS_Content/server.cs") ||
                ($AddOn__["Support_LegacyDoors"] !$= "1" && $AddOn__["JVS_Content"] !$= "1"))
                %dirName = "Support_LegacyDoors";
        }
        else
        {
            %listed = 0;
            for (%i = 0; %i < $GameMode::AddOnCount; %i++)
                if ($GameMode::AddOn[%i] $= "JVS_Content")
                    %listed = 1;
            if (!%listed)
                %dirName = "Support_LegacyDoors";
        }
    }
    if (strstr(%dirName, " ") != -1)
        %dirName = strreplace(%dirName, " ", "_");
    return %dirName;
}

// Under a game mode only its own add-ons may be required; anything else ends the game.
function _requiredAddOnInGameMode(%caller, %dirName)
{
    if ($GameModeArg $= "")
        return 1;
    for (%i = 0; %i < $GameMode::AddOnCount; %i++)
        if ($GameMode::AddOn[%i] $= %dirName)
            return 1;
    error("ERROR: " @ %caller @ "('" @ %dirName @ "') - you can't force load an add-on that is not included in gamemode.txt");
    if (GameWindowExists() && !$Server::Dedicated)
        schedule(11, 0, MessageBoxOK, "Game Mode Error", "Required add-on " @ %dirName @ " should be added to gamemode.txt");
    if (!isEventPending($disconnectEvent))
        $disconnectEvent = schedule(10, 0, disconnect);
    return 0;
}

function forceRequiredAddOn(%dirName)
{
    %dirName = _requiredAddOnName(%dirName);
    %varName = getSafeVariableName(%dirName);
    if (!_requiredAddOnInGameMode("ForceRequiredAddOn", %dirName))
        return $Error::AddOn_NotFound;
    if ($AddOnLoaded__[%varName] $= "1")
        return $Error::None;
    if (($AddOn__[%varName] $= "" && $GameModeArg $= "") || !isValidAddOn(%dirName))
    {
        error("ERROR: ForceRequiredAddOn() - " @ %dirName @ " is not a valid add-on");
        return $Error::AddOn_NotFound;
    }
    echo("  Loading Add-On " @ %dirName);
    $AddOnLoaded__[%varName] = 1;
    exec("Add-Ons/" @ %dirName @ "/server.cs");
    if ($AddOn__[%varName] $= "1")
        return $Error::None;
    return $Error::AddOn_Disabled;
}

function loadRequiredAddOn(%dirName)
{
    %dirName = _requiredAddOnName(%dirName);
    %varName = getSafeVariableName(%dirName);
    if (!_requiredAddOnInGameMode("LoadRequiredAddOn", %dirName))
        return $Error::AddOn_NotFound;
    if ($AddOnLoaded__[%varName] $= "1")
        return $Error::None;
    if ($AddOn__[%varName] $= "1")
    {
        echo("  Loading Add-On " @ %dirName);
        $AddOnLoaded__[%varName] = 1;
        exec("Add-Ons/" @ %dirName @ "/server.cs");
        return $Error::None;
    }
    return $Error::AddOn_Disabled;
}
)TS";

}  // namespace

// The class tree and the built-ins must be in place before this call, since the first text creates
// objects while it is evaluated. The other three hold nothing but function definitions at top
// level, so evaluating them loads no add-on. The functions share state through script globals:
// $AddOn__ says what is enabled, $AddOnLoaded__ what has been started and $GameMode::AddOn what a
// game mode lists. A name changed in one text must be changed in the others, because an unset
// script variable reads as an empty string rather than raising an error.
void runHostScripts(ts::Interp& in) {
    // Comes before the rest so that the globals are set by the time a function below can be
    // called. The error codes depend on it: forceRequiredAddOn() and loadRequiredAddOn() return
    // them, and while unset they would all come back as the same empty string. Once set, success
    // is 0, an add-on that is invalid or outside the game mode is 1 and a disabled one is 2.
    // Success is therefore the false value, and a script has to compare the result with
    // $Error::None instead of testing whether it is true.
    in.eval(kObjects, "base/main.cs");
    // Names come from cutting the eight characters of "Add-Ons/" off the folder path:
    // "Add-Ons/Foo/server.cs" gives "Add-Ons/Foo", 11 characters, whose last 3 are "Foo".
    // updateAddOnList() reduces a valid add-on's setting to 1 or -1: a stored 3 becomes 1, while 0
    // or unset becomes -1, so an add-on without a setting is listed but off. loadAddOns() accepts
    // exactly 1 and so updates the list first. It puts System_ReturnToGrix at index 0 and skips it
    // in the scan, or it would be queued twice. $AddOnLoaded__ is set before exec, so a nested
    // request finds the add-on started.
    in.eval(kLoaders, "base/server/addOns.cs");
    // populateAddOnList() deletes the old variables first, so a shorter list leaves no stale
    // entries. The count doubles as the next index: two valid add-ons fill 0 and 1 and leave it at
    // 2. GetMissingAddOns() returns 0 when the given file does not exist, otherwise a text that is
    // empty when nothing is missing. The first word of a line is the label and the trimmed rest
    // the value, so names may contain spaces. "ADDON Foo" needs both description.txt and server.cs
    // in Add-Ons/Foo; "MUSIC Bar" needs Add-Ons/Music/Bar.ogg. Blank lines, comment lines and
    // other labels add nothing.
    in.eval(kDialogs, "base/client/addOnGuis.cs");
    // Both loaders adjust the name, check the game mode's list and return $Error::None for an
    // add-on already started, in that order. They part on a valid but disabled add-on: with
    // $AddOn__ at -1, forceRequiredAddOn() runs server.cs and returns 2, whereas
    // loadRequiredAddOn() returns 2 without running it. The started mark is set before exec, so
    // two add-ons that require each other do not recurse endlessly. _requiredAddOnName() may turn
    // JVS_Content into Support_LegacyDoors, so later steps must use the name it returns. An add-on
    // outside the game mode's list schedules one disconnect, guarded by $disconnectEvent.
    in.eval(kRequired, "base/server/requiredAddOns.cs");
}

}  // namespace grix::sim
