// Add-on loading with Lua entry files: the game's loaders, redone so that an
// add-on may bring "server.lua"/"client.lua" beside or instead of its
// "server.cs"/"client.cs". The Lua file of an add-on always runs first.

function _vesk_strEndsWith(%str, %sch)
{
    %len = strLen(%sch);
    if (%len > strLen(%str))
        return 0;
    return getSubStr(%str, strLen(%str) - %len, %len) $= %sch;
}

function _vesk_fileIsExecCs(%fn)
{
    return _vesk_strEndsWith(%fn, "/server.cs") || _vesk_strEndsWith(%fn, "/server.lua") ||
           _vesk_strEndsWith(%fn, "/client.cs") || _vesk_strEndsWith(%fn, "/client.lua");
}

function _vesk_execAddon(%dirName, %type)
{
    %base = "Add-Ons/" @ %dirName @ "/" @ %type;
    %found = 0;
    if (isFile(%base @ ".lua"))
    {
        %found = 1;
        luaexec(%base @ ".lua");
    }
    if (isFile(%base @ ".cs"))
    {
        %found = 1;
        exec(%base @ ".cs");
    }
    if (!%found)
        error("Error Loading Add-On " @ %dirName @ ": Neither " @ %type @ ".cs nor " @ %type @ ".lua exist");
}

// The add-on folders that have an entry file of %type ("server" or
// "client"), in search order, each once: the count is returned and the names
// are left in $_vesk_addonScan[0..count-1]. Callers copy them out before
// running any add-on code, since that code may start another scan.
function _vesk_addonScan(%type)
{
    deleteVariables("$_vesk_addonScan*");
    %count = 0;
    %pattern = "Add-Ons/*/" @ %type @ ".*";
    for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
    {
        if (!_vesk_fileIsExecCs(%file))
            continue;
        %path = filePath(%file);
        %dirName = getSubStr(%path, 8, strLen(%path) - 8);
        // One folder may have both entry files, and others can sort between
        // them ("Foo/server.csx/server.cs"), so earlier finds are searched.
        for (%j = 0; %j < %count; %j++)
            if ($_vesk_addonScan[%j] $= %dirName)
                break;
        if (%j < %count)
            continue;
        $_vesk_addonScan[%count] = %dirName;
        %count++;
    }
    return %count;
}

// A copy of "System_ReturnToGrix" with either entry file is put first, the
// Lua-only one included (see docs/internals/addon-loading.md).
function _vesk_hasEntryFile(%dirName, %type)
{
    %base = "Add-Ons/" @ %dirName @ "/" @ %type;
    return isFile(%base @ ".cs") || isFile(%base @ ".lua");
}

// The order in which add-ons of one kind load: "System_ReturnToGrix" first
// when it has an entry file, then the scan's order without it. Fills
// $_vesk_addonOrder[0 .. count - 1] and returns the count.
function _vesk_addonLoadOrder(%type)
{
    deleteVariables("$_vesk_addonOrder*");
    %count = 0;
    if (_vesk_hasEntryFile("System_ReturnToGrix", %type))
    {
        $_vesk_addonOrder[%count] = "System_ReturnToGrix";
        %count++;
    }
    %found = _vesk_addonScan(%type);
    for (%i = 0; %i < %found; %i++)
    {
        if ($_vesk_addonScan[%i] $= "System_ReturnToGrix")
            continue;
        $_vesk_addonOrder[%count] = $_vesk_addonScan[%i];
        %count++;
    }
    return %count;
}

function _vesk_updateLoadingScreen(%i, %count)
{
    if ($Server::Dedicated)
        return;
    %now = getRealTime();
    if (%now - $lastProgressBarTime > 200)
    {
        LoadingProgress.setValue(%i / %count);
        $lastProgressBarTime = %now;
        Canvas.repaint();
    }
}

// The loading line and the script check, common to server and client; true
// when the add-on may run.
function _vesk_checkAddon(%dirName, %client)
{
    %zip = "Add-Ons/" @ %dirName @ ".zip";
    if (isFile(%zip))
        echo("\c5Loading Add-On: " @ %dirName @ " \c2(CRC:" @ getFileCRC(%zip) @ ")");
    else
        echo("\c5Loading Add-On: " @ %dirName);
    if (%client)
        %ok = ClientVerifyAddOnScripts(%dirName);
    else
        %ok = VerifyAddOnScripts(%dirName);
    if (!%ok)
    {
        echo("\c3ADD-ON " @ %dirName @ " CONTAINS SYNTAX ERRORS\n");
        return 0;
    }
    return 1;
}

function _vesk_loadServerAddon(%dirName)
{
    if (!_vesk_checkAddon(%dirName, 0))
        return;
    %before = DataBlockGroup.getCount();
    _vesk_execAddon(%dirName, "server");
    echo("\c2" @ (DataBlockGroup.getCount() - %before) @ " datablocks added.");
    echo("");
}

package _vesk_addon_exec
{
    function updateAddOnList()
    {
        echo("\n--------- Updating Add-On List (+Vesk) ---------");
        deleteVariables("$AddOn__*");
        if (isFile("config/server/ADD_ON_LIST.cs"))
            exec("config/server/ADD_ON_LIST.cs");
        else
            exec("base/server/defaultAddOnList.cs");
        if (isFile("base/server/crapOns_Cache.cs"))
            exec("base/server/crapOns_Cache.cs");

        %count = _vesk_addonScan("server");
        for (%i = 0; %i < %count; %i++)
            %dir[%i] = $_vesk_addonScan[%i];
        for (%i = 0; %i < %count; %i++)
        {
            %dirName = %dir[%i];
            %varName = getSafeVariableName(%dirName);
            echo("Checking Add-On " @ %dirName);
            if (!isValidAddOn(%dirName, 1))
                deleteVariables("$AddOn__" @ %varName);
            else if (mFloor($AddOn__[%varName]) <= 0)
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
        echo("---------  Loading Add-Ons (+Vesk) ---------");
        deleteVariables("$AddOnLoaded__*");

        %count = _vesk_addonLoadOrder("server");
        // A copy: an add-on's own code may run the loaders again.
        for (%i = 0; %i < %count; %i++)
            %dir[%i] = $_vesk_addonOrder[%i];

        for (%i = 0; %i < %count; %i++)
        {
            %dirName = %dir[%i];
            _vesk_updateLoadingScreen(%i, %count);
            %varName = getSafeVariableName(%dirName);
            if ($AddOn__[%varName] !$= "1" || !isValidAddOn(%dirName))
                continue;
            if (%dirName $= "JVS_Content" && $AddOn__["Support_LegacyDoors"] == 1)
            {
                echo("  Skipping JVS_Content in favor of Support_LegacyDoors");
                continue;
            }
            if ($AddOnLoaded__[%varName] == 1)
                continue;
            $AddOnLoaded__[%varName] = 1;
            _vesk_loadServerAddon(%dirName);
        }
        echo("");
    }

    function loadGameModeAddOns()
    {
        echo("");
        echo("---------  Loading Add-Ons (Game Mode) (+Vesk) ---------");
        deleteVariables("$AddOnLoaded__*");

        %count = $GameMode::AddOnCount;
        for (%i = 0; %i < %count; %i++)
        {
            %dirName = $GameMode::AddOn[%i];
            _vesk_updateLoadingScreen(%i, %count);
            if (!isValidAddOn(%dirName))
            {
                error("ERROR: Invalid add-on '" @ %dirName @ "' specified for game mode '" @ $GameModeArg @ "'");
                continue;
            }
            $AddOnLoaded__[getSafeVariableName(%dirName)] = 1;
            _vesk_loadServerAddon(%dirName);
        }
        echo("");
    }

    function loadClientAddOns()
    {
        echo("");
        echo("---------  Loading Client Add-Ons (+Vesk) ---------");
        if (isFile("base/server/crapOns_Cache.cs"))
            exec("base/server/crapOns_Cache.cs");

        %count = _vesk_addonLoadOrder("client");
        // A copy: an add-on's own code may run the loaders again.
        for (%i = 0; %i < %count; %i++)
            %dir[%i] = $_vesk_addonOrder[%i];

        for (%i = 0; %i < %count; %i++)
        {
            %dirName = %dir[%i];
            echo("");
            echo("Client checking Add-On: " @ %dirName);
            if (!clientIsValidAddOn(%dirName, 1))
                continue;
            if (_vesk_checkAddon(%dirName, 1))
                _vesk_execAddon(%dirName, "client");
        }
        echo("");
    }

    function CustomGameGuiServer::populateAddOnList()
    {
        deleteVariables("$CustomGameGuiServer::AddOn*");
        $CustomGameGuiServer::AddOnCount = 0;
        %count = _vesk_addonScan("server");
        for (%i = 0; %i < %count; %i++)
            %dir[%i] = $_vesk_addonScan[%i];
        for (%i = 0; %i < %count; %i++)
        {
            if (!isValidAddOn(%dir[%i], 1))
                continue;
            $CustomGameGuiServer::AddOn[$CustomGameGuiServer::AddOnCount] = %dir[%i];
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
        if (!isFile(%path @ "/description.txt"))
            %missing = %missing TAB %path @ "/description.txt";
        if (!isFile(%path @ "/preview.jpg"))
            %missing = %missing TAB %path @ "/preview.jpg";
        if (!isFile(%path @ "/thumb.jpg"))
            %missing = %missing TAB %path @ "/thumb.jpg";
        if (!isFile(%path @ "/save.grixs"))
            %missing = %missing TAB %path @ "/save.grixs";
        if (!isFile(%path @ "/colorSet.txt"))
            %missing = %missing TAB %path @ "/colorSet.txt";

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
                %base = "Add-Ons/" @ %value;
                if (!isFile(%base @ "/description.txt") ||
                    (!isFile(%base @ "/server.cs") && !isFile(%base @ "/server.lua")))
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
};
activatePackage(_vesk_addon_exec);

// Required add-ons. The game's forceRequiredAddOn and loadRequiredAddOn
// cannot be replaced by a package, so these two stand beside them.

// "JVS_Content" means "Support_LegacyDoors" unless it is really there and
// wanted; spaces become underscores.
function _vesk_requiredName(%dirName)
{
    if (%dirName $= "JVS_Content")
    {
        if ($GameModeArg $= "")
        {
            if ($AddOn__["Support_LegacyDoors"] == 1 || !isFile("add-ons/JVS_Content/server.cs") ||
                ($AddOn__["Support_LegacyDoors"] != 1 && $AddOn__["JVS_Content"] != 1))
                %dirName = "Support_LegacyDoors";
        }
        else
        {
            for (%i = 0; %i < $GameMode::AddOnCount; %i++)
                if ($GameMode::AddOn[%i] $= "JVS_Content")
                    break;
            if (%i >= $GameMode::AddOnCount)
                %dirName = "Support_LegacyDoors";
        }
    }
    if (strstr(%dirName, " ") != -1)
        %dirName = strreplace(%dirName, " ", "_");
    return %dirName;
}

// Under a game mode only its own add-ons may be required: anything else is
// reported, and the game ends with one pending disconnect.
function _vesk_requiredInGameMode(%caller, %dirName)
{
    if ($GameModeArg $= "")
        return 1;
    for (%i = 0; %i < $GameMode::AddOnCount; %i++)
        if ($GameMode::AddOn[%i] $= %dirName)
            return 1;
    error("ERROR: " @ %caller @ "('" @ %dirName @ "') - you can't force load an add-on that is not included in gamemode.txt");
    if (GameWindowExists() && !$Server::Dedicated)
        schedule(11, 0, "MessageBoxOK", "Game Mode Error", "Required add-on " @ %dirName @ " should be added to gamemode.txt");
    if (!isEventPending($disconnectEvent))
        $disconnectEvent = schedule(10, 0, "disconnect");
    return 0;
}

// The flag goes up before the add-on runs, so add-ons that require each
// other are each loaded once.
function _vesk_loadRequired(%dirName, %varName)
{
    echo("  Loading Add-On " @ %dirName);
    $AddOnLoaded__[%varName] = 1;
    _vesk_execAddon(%dirName, "server");
}

function forceRequiredAddOn_L(%dirName)
{
    %dirName = _vesk_requiredName(%dirName);
    %varName = getSafeVariableName(%dirName);
    if (!_vesk_requiredInGameMode("ForceRequiredAddOn_L", %dirName))
        return $Error::AddOn_NotFound;
    if ($AddOnLoaded__[%varName] == 1)
        return $Error::None;
    if (($AddOn__[%varName] $= "" && $GameModeArg $= "") || !isValidAddOn(%dirName))
    {
        error("ERROR: ForceRequiredAddOn() - " @ %dirName @ " is not a valid add-on");
        return $Error::AddOn_NotFound;
    }
    _vesk_loadRequired(%dirName, %varName);
    if ($AddOn__[%varName] $= "1")
        return $Error::None;
    return $Error::AddOn_Disabled;
}

function loadRequiredAddOn_L(%dirName)
{
    %dirName = _vesk_requiredName(%dirName);
    %varName = getSafeVariableName(%dirName);
    if (!_vesk_requiredInGameMode("LoadRequiredAddOn_L", %dirName))
        return $Error::AddOn_NotFound;
    if ($AddOnLoaded__[%varName] == 1)
        return $Error::None;
    if ($AddOn__[%varName] $= "1")
    {
        _vesk_loadRequired(%dirName, %varName);
        return $Error::None;
    }
    return $Error::AddOn_Disabled;
}

echo("  Executed loadaddons.cs");
