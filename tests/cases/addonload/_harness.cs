// Shared by the loader cases. The game directory is tests/cases, where other
// areas keep add-ons too, and the loader's list files live at fixed paths.
// This package keeps the loader to the add-ons made for these cases, reads
// the list files of the scenario named by $AL_Lists, shows what would be
// saved instead of writing into the source tree, gives a clock that the
// case sets ($AL_Clock) and shows the loading screen's updates. Everything
// else the loader does is the real thing.

function AL_isOwnFile(%file)
{
    %dir = getSubStr(%file, 8, strLen(%file) - 8);
    %top = getSubStr(%dir, 0, strstr(%dir @ "/", "/"));
    return getSubStr(%file, 0, 8) $= "Add-Ons/" &&
           (getSubStr(%top, 0, 3) $= "AL_" || %top $= "System_ReturnToGrix" || %top $= "JVS_Content" ||
            %top $= "Support_LegacyDoors");
}

function AL_listFile(%file)
{
    if (%file $= "config/server/ADD_ON_LIST.cs" || %file $= "base/server/defaultAddOnList.cs" ||
        %file $= "base/server/crapOns_Cache.cs")
        return "addonload/_lists/" @ $AL_Lists @ "/" @ fileName(%file);
    return %file;
}

package AL_Harness
{
    function findFirstFile(%pattern)
    {
        %file = Parent::findFirstFile(%pattern);
        if (%file !$= "" && !AL_isOwnFile(%file))
            %file = findNextFile(%pattern);
        return %file;
    }

    function findNextFile(%pattern)
    {
        %file = Parent::findNextFile(%pattern);
        while (%file !$= "" && !AL_isOwnFile(%file))
            %file = Parent::findNextFile(%pattern);
        return %file;
    }

    function isFile(%file)
    {
        return Parent::isFile(AL_listFile(%file));
    }

    function exec(%file)
    {
        return Parent::exec(AL_listFile(%file));
    }

    function export(%pattern, %file, %append)
    {
        echo("[export " @ %pattern @ " to " @ %file @ "]");
        Parent::export(%pattern);
    }

    function getRealTime()
    {
        return $AL_Clock;
    }

    function GuiProgressCtrl::setValue(%this, %value)
    {
        echo("[progress " @ %value @ "]");
        Parent::setValue(%this, %value);
    }

    function GuiCanvas::repaint(%this)
    {
        echo("[repaint]");
        Parent::repaint(%this);
    }
};
activatePackage(AL_Harness);
$AL_Lists = "saved";
$AL_Clock = 0;
