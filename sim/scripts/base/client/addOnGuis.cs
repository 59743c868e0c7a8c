// The custom game and game mode dialogs' add-on lists.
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
