// Required add-ons: the game's pair, which only runs "server.cs".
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
