// The game's own add-on loaders. They know only "server.cs" and "client.cs";
// the library replaces them with versions that keep their lines and globals
// and add Lua entry files.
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
