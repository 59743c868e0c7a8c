// Add-on loading, over and over: a game directory of add-ons (Lua only, TS
// only, both, failing Lua, one forcing another, a disabled, an invalid and a
// broken one, client files; written by _addons.lua) run by the library's
// loaders pass after pass, across load/unload cycles of the test build. Each
// pass must run exactly the entry files it should, in order, and add the
// datablocks they make; the state after a full collection must not grow from
// a cycle's second pass to its last. After each unload one pass more, in
// which only the TS entry files run. run.sh counts the Lua error lines against
// the number printed here.
//   $groups: groups of 12 add-ons; $cycles: loads of the library; $passes:
//   passes a load (2 or more)

function soakWriteFile(%path, %text)
{
    %f = new FileObject();
    %ok = %f.openForWrite(%path);
    if (%ok)
        %f.writeLine(%text);
    %f.close();
    %f.delete();
    return %ok;
}

function soakMark(%mark)
{
    if ($soakRan $= "")
        $soakRan = %mark;
    else
        $soakRan = $soakRan SPC %mark;
}

function soakAddOnHooked(%x) { return %x; }

// What the add-ons made goes between passes, as at a server's restart (the
// removal reports of their proxies cross into Lua).
function soakClearDatablocks()
{
    for (%i = DataBlockGroup.getCount() - 1; %i >= 0; %i--)
    {
        %o = DataBlockGroup.getObject(%i);
        if (%o.soakAddOn == 1)
            %o.delete();
    }
}

// One pass of the server and client loaders and the custom game list, with
// the library loaded or not: "" when all ran what they should, else what was
// wrong.
function soakPass(%loaded)
{
    %wrong = "";
    $soakRan = "";
    %before = DataBlockGroup.getCount();
    loadAddOns();
    %added = DataBlockGroup.getCount() - %before;
    if ($soakRan !$= $soakExpect[%loaded, "server"])
        %wrong = %wrong @ " server pass ran \"" @ $soakRan @ "\", not \"" @ $soakExpect[%loaded, "server"] @ "\";";
    if (%added != $soakExpect[%loaded, "datablocks"])
        %wrong = %wrong @ " " @ %added @ " datablocks added, not " @ $soakExpect[%loaded, "datablocks"] @ ";";
    soakClearDatablocks();
    if (DataBlockGroup.getCount() != %before)
        %wrong = %wrong @ " " @ (DataBlockGroup.getCount() - %before) @ " datablocks left;";

    $soakRan = "";
    loadClientAddOns();
    if ($soakRan !$= $soakExpect[%loaded, "client"])
        %wrong = %wrong @ " client pass ran \"" @ $soakRan @ "\", not \"" @ $soakExpect[%loaded, "client"] @ "\";";

    CustomGameGuiServer::populateAddOnList();
    if ($CustomGameGuiServer::AddOnCount != $soakExpect[%loaded, "listed"])
        %wrong = %wrong @ " " @ $CustomGameGuiServer::AddOnCount @ " add-ons listed;";

    if (%loaded)
    {
        soakAddOnHooked(1);
        %hooks = _vesk_luacall("soak_addons_hooks");
        if (%hooks != $soakExpect[1, "hooks"])
            %wrong = %wrong @ " " @ %hooks @ " hook handlers ran;";
    }
    return %wrong;
}

%wrongPasses = 0;
%loadedPasses = 0;
%unloadedPasses = 0;
%maxGrew = 0;
for (%c = 1; %c <= $cycles; %c++)
{
    if (!simLoadLibrary($lib))
    {
        echo("soak FAILED: add-ons: the library did not load in cycle " @ %c);
        break;
    }
    _vesk_luacall("_vesk_test_dofile", "_addons.lua");
    if (%c == 1)
    {
        _vesk_luacall("soak_addons_write", $groups);
        %whats = "server datablocks errors client listed hooks";
        for (%l = 0; %l < 2; %l++)
            for (%w = 0; %w < getWordCount(%whats); %w++)
                $soakExpect[%l, getWord(%whats, %w)] =
                    _vesk_luacall("soak_addons_expect", $groups, %l, getWord(%whats, %w));
    }
    for (%p = 1; %p <= $passes; %p++)
    {
        %wrong = soakPass(1);
        %loadedPasses++;
        if (%wrong !$= "")
        {
            %wrongPasses++;
            echo("soak FAILED: add-ons: cycle " @ %c @ ", pass " @ %p @ ":" @ %wrong);
        }
        %size[%p] = _vesk_luacall("soak_addons_size");
    }
    %grew = %size[$passes] - %size[2];
    if (%grew > %maxGrew)
        %maxGrew = %grew;
    if (%c == 1)
    {
        %firstSecond = %size[2];
        %firstLast = %size[$passes];
    }
    simUnloadLibrary();

    %wrong = soakPass(0);
    %unloadedPasses++;
    if (%wrong !$= "")
    {
        %wrongPasses++;
        echo("soak FAILED: add-ons: cycle " @ %c @ ", the pass without the library:" @ %wrong);
    }
}
echo("soak: add-ons: " @ $groups * 12 + 1 @ " add-ons, " @ %loadedPasses @ " passes in " @ $cycles @
     " loads of the library and " @ %unloadedPasses @ " without it, " @ %wrongPasses @ " wrong; state " @
     %firstSecond @ " KiB after the second pass, " @ %firstLast @ " KiB after the last (first load), " @
     %size[2] @ " and " @ %size[$passes] @ " (last load), growth at most " @ %maxGrew @ " KiB");
echo("soak: add-ons: Lua errors expected " @ %loadedPasses * $soakExpect[1, "errors"]);
if (%maxGrew > 64 || %size[$passes] $= "")
    echo("soak FAILED: add-ons: the state grew by " @ %maxGrew @ " KiB in a load");
echo("soak add-ons done");
