// Console lines that start with a single quote run as Lua, and expressions
// typed without a final ";" are echoed; every removed object is reported to
// the Lua object cache. A Lua chunk that is not complete yet (an open
// "function ...") waits in $_vesk_luaPending for the next line, which goes on
// with it.

package _vesk_smartEval
{
    function ConsoleEntry::eval(%this)
    {
        %text = ConsoleEntry.getValue();
        if ($_vesk_luaPending !$= "" || getSubStr(%text, 0, 1) $= "'")
        {
            if ($_vesk_active)
            {
                if ($_vesk_luaPending !$= "")
                {
                    %code = $_vesk_luaPending @ "\n" @ %text;
                    echo("Lua >> " @ %text);
                }
                else
                {
                    %code = getSubStr(%text, 1, strLen(%text) - 1);
                    echo("Lua ==> " @ %code);
                }
                $_vesk_luaPending = "";
                if (luacall("_vesk_incomplete", %code))
                    $_vesk_luaPending = %code;
                else
                    luacall("_vesk_smarteval", %code);
            }
            else
            {
                $_vesk_luaPending = "";
                echo("Lua: not loaded");
            }
            ConsoleEntry.setValue("");
            return;
        }
        %trimmed = trim(%text);
        %last = getSubStr(%trimmed, strLen(%trimmed) - 1, 1);
        if (%trimmed !$= "" && %last !$= ";" && %last !$= "}")
            ConsoleEntry.setValue("echo(" @ %text @ ");");
        Parent::eval(%this);
    }
};

// The host has no SimObject::onRemove of its own, so there is no parent to call.
// This runs for every removed object: after the same test of $_vesk_active
// that luacall makes, the bridge is called with the id alone, without
// luacall's extra TS call and its fifteen empty arguments.
package _vesk_objectDeletionHook
{
    function SimObject::onRemove(%obj)
    {
        if ($_vesk_active)
            _vesk_luacall("_vesk_objectDeleted", %obj);
    }
};

// An add-on's reload and unload: what its code made goes (hooks, commands,
// schedules, class members, object fields, its modules), and a reload runs
// its entry files again. The console says what was removed and added.
function reloadAddOn(%name)
{
    if ($_vesk_active)
        _vesk_luacall("_vesk_reload_addon", %name);
}

function unloadAddOn(%name)
{
    if ($_vesk_active)
        _vesk_luacall("_vesk_unload_addon", %name);
}

// What a Lua schedule runs when it fires: luacall's test of $_vesk_active,
// then the bridge with the id alone.
function _vesk_schedule_fire(%id)
{
    if ($_vesk_active)
        _vesk_luacall("_vesk_schedule_callback", %id);
}

activatePackage(_vesk_smartEval);
activatePackage(_vesk_objectDeletionHook);

echo("  Executed libgrix-support.cs");
