// What goes wrong in a reload is reported with its file and line, and the
// rest of the reload goes on: a failing unload callback, an entry file that
// raises halfway, a reload of an add-on from inside its own load, bad names.
// What the console or another add-on made is not the add-on's to remove.
// library: Vesk
// The new entry file raises after making one command.
// An entry file that reloads its own add-on.
// banner:
// expect: Executing reload/errors.cs.
// expect: Executing Add-Ons/Reload_Writer/versions.lua
// expect: Executing Add-Ons/Reload_Bad/server.lua
// expect: Executing Add-Ons/Reload_Other/server.lua
// expect: Reload_Bad hook
// expect: sharedTarget
// expect: Reload_Other's hook
// expect: Reloading add-on Reload_Bad
// expect-x: \x03Lua error: first callback fails
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: Add-Ons/Reload_Bad/server.lua:1: in function 'callback'
// expect-x: \x03  (call: _vesk_run_unload)
// expect: second callback runs
// expect:   removed: unload callback 1, unload callback 2, hook Reload_Shared:sharedTarget:before, command serverCmdBadPing
// expect: Executing Add-Ons/Reload_Bad/server.lua
// expect-x: \x03Lua error: broken on purpose
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: Add-Ons/Reload_Bad/server.lua:2: in function 'chunk'
// expect-x: \x03  (call: _vesk_exec)
// expect:   added: command serverCmdBadPing2
// expect: sharedTarget
// expect: Reload_Other's hook
// expect: ConsolePing
// expect: Reloading add-on Reload_Bad
// expect:   removed: command serverCmdBadPing2
// expect: Executing Add-Ons/Reload_Bad/server.lua
// expect: false    grix.reload: add-on 'Reload_Bad' is being unloaded or reloaded already
// expect:   added: nothing
// expect: false    grix.reload: argument #1: '../base' is not the folder name of an add-on
// expect: false    grix.unload: argument #1: 'a/b' is not the folder name of an add-on
// expect: false    grix.reload: argument #1: '' is not the folder name of an add-on
// expect: false    grix.reload: argument #2: kind must be nil, 'server' or 'client'
// expect: false    grix.reload: no add-on 'Reload_Space Name' that the add-on loader would load
// expect: false    grix.unload: no add-on 'Reload_Space Name' that the add-on loader would load
// expect: false    grix.reload: no add-on 'NoSuchAddOn' that the add-on loader would load
// expect: false    grix.unload: no add-on 'NoSuchAddOn' that the add-on loader would load
// expect: false    grix.reload: no add-on 'Reload_Bad' that the add-on loader would load
// expect: Unloading add-on Reload_Gone
// expect:   removed: nothing
// expect: true
// expect: false    grix.onUnload: no add-on's code is running
// expect: false    grix.onUnload: argument #1: expected a function, got string
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
function sharedTarget() { echo("sharedTarget"); }
luaexec("Add-Ons/Reload_Writer/versions.lua");
function write(%name, %text) { luacall("writeFile", "Add-Ons/Reload_Bad/" @ %name, %text); }

write("server.lua", "grix.onUnload(function() error('first callback fails') end)\n" @
    "grix.onUnload(function() print('second callback runs') end)\n" @
    "grix.hook('Reload_Shared', 'sharedTarget', 'before', function() print('Reload_Bad hook') end)\n" @
    "grix.serverCmd('BadPing', function() print('BadPing') end)\n");
_vesk_execAddon("Reload_Bad", "server");
_vesk_execAddon("Reload_Other", "server");
luaeval("grix.serverCmd('ConsolePing', function() print('ConsolePing') end)");
sharedTarget();

write("server.lua", "grix.serverCmd('BadPing2', function() end)\nerror('broken on purpose')\n");
reloadAddOn("Reload_Bad");
sharedTarget();
serverCmdBadPing(0);
serverCmdConsolePing(0);

write("server.lua", "print(pcall(grix.reload, 'Reload_Bad'))\n");
reloadAddOn("Reload_Bad");

function try(%code) { luaeval("print(pcall(" @ %code @ "))"); }
try("grix.reload, '../base'");
try("grix.unload, 'a/b'");
try("grix.reload, ''");
try("grix.reload, 'Reload_Bad', 'both'");
// As the loader: no folder names with a space, no add-on without the entry
// file; an unload also takes one that was loaded and has left the disk.
try("grix.reload, 'Reload_Space Name'");
try("grix.unload, 'Reload_Space Name'");
try("grix.reload, 'NoSuchAddOn'");
try("grix.unload, 'NoSuchAddOn'");
try("grix.reload, 'Reload_Bad', 'client'");
$AddOnLoaded__Reload_Gone = 1;
try("grix.unload, 'Reload_Gone'");
try("grix.onUnload, print");
try("grix.onUnload, 'x'");
