// One add-on reloaded over and over ($reloads times), rewritten before each
// reload: each round must see only the new version's hook, command and
// schedule and the old version's unload callback (never the old version's
// schedule that was due in the next round), and the state must hold
// still: the same table entries and active packages every round, and no
// growth after a full collection from the second round to the last.
//   $reloads: rounds (2 or more)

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

function soakReloadTarget(%x) { return %x; }

if (!simLoadLibrary($lib))
    echo("soak FAILED: reload: the library did not load");
new ScriptObject(SoakReloadObj);
_vesk_luacall("_vesk_test_dofile", "_reload.lua");
_vesk_luacall("soak_reload_write", 0);
_vesk_execAddon("Soak_Reload", "server");
simAdvance(20);
_vesk_luacall("soak_reload_check", 0);

%wrongRounds = 0;
for (%r = 1; %r <= $reloads; %r++)
{
    _vesk_luacall("soak_reload_write", %r);
    reloadAddOn("Soak_Reload");
    soakReloadTarget(%r);
    serverCmdSoakReload(0, %r);
    simAdvance(20);
    %wrong = _vesk_luacall("soak_reload_check", %r);
    %entries = _vesk_luacall("soak_reload_entries");
    %packages = getNumActivePackages();
    if (%r == 1)
    {
        %firstEntries = %entries;
        %firstPackages = %packages;
    }
    else if (%entries != %firstEntries || %packages != %firstPackages)
        %wrong = %wrong @ " " @ %entries @ " entries and " @ %packages @ " packages, not " @ %firstEntries @
                 " and " @ %firstPackages;
    if (%wrong !$= "")
    {
        %wrongRounds++;
        if (%wrongRounds <= 10)
            echo("soak FAILED: reload: round " @ %r @ ": " @ %wrong);
    }
    if (%r == 2)
        %second = _vesk_luacall("soak_reload_size");
}
%last = _vesk_luacall("soak_reload_size");
%grew = %last - %second;
echo("soak: reload: " @ $reloads @ " reloads, " @ %wrongRounds @ " wrong; " @ %firstEntries @ " table entries and " @
     %firstPackages @ " packages each round; state " @ %second @ " KiB after the second, " @ %last @
     " KiB after the last, growth " @ %grew @ " KiB");
if (%grew > 64 || %last $= "")
    echo("soak FAILED: reload: the state grew by " @ %grew @ " KiB");
simUnloadLibrary();
echo("soak reload done");
