// Ids and names are two key spaces: an object whose name is another object's
// id is never handed out for that id (a lookup, a command's client), and the
// removal of the one leaves the other's proxy alive.
// library: Vesk
// expect: Vesk: Loading
// expect:   Executed vesk-env.lua
// expect:   Executed vesk-env-safe.lua
// expect:   Executed vesk-env.cs
// expect:   Executed libts.lua
// expect:   Executed libts-support.cs
// expect:   Executed libgrix.lua
// expect:   Executed libgrix-types.lua
// expect:   Executed libgrix-support.cs
// expect:   Executed loadaddons.cs
// expect:   Vesk: Done Loading
// expect: Executing grix/ids_names.cs.
$client = new ScriptObject(Client);
$impostor = new ScriptObject($client.getId());
$impostor.setName($client.getId());
$impostorId = $impostor.getId();
luaeval("client = _vesk_ts.getvar('client') impostorId = _vesk_ts.getvar('impostorId')");
// The impostor is looked up first, by its id and by its name.
luaeval("imp = grix[tonumber(impostorId)] print('by name first: ' .. tostring(imp:getName() == client and 'Impostor') .. ' ' .. tostring(grix._lib.toTsObject(impostorId) == imp and 'Impostor'))");
// expect: by name first: Impostor Impostor
luaeval("local a, c = grix[tonumber(client)], grix._lib.toTsObject(client) print('by id: ' .. a:getName() .. ' ' .. c:getName() .. ' ' .. tostring(a == c and 'Client'))");
// expect: by id: Client Client Client
luaeval("grix.serverCmd('Who', function(c) print('command from the client: ' .. c:getName()) end)");
serverCmdWho($client);
// expect: command from the client: Client
$client.delete();
luaeval("print('impostor after the client left: ' .. (rawget(imp, '_deleted') and 'deleted' or 'alive') .. ' ' .. tostring(imp:exists() and 'Impostor'))");
// expect: impostor after the client left: alive Impostor
luaeval("print('client gone: ' .. tostring(grix[tonumber(client)]))");
// expect: client gone: nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
