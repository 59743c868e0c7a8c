// The main paths in the sandboxed deliverable, with the Lua code in strings.
// library: Vesk
// banner:
// expect: Executing grix/safe.cs.
function greet(%who) { return "hello " @ %who; }
new SimGroup(Box) { new ScriptObject(Inner) { hp = "3"; }; };
luaeval("o = grix.Inner o.tag = 'lua' print(grix.greet('you'), o.hp, grix.INNER.tag, grix.Box[0] == o, #grix._lib.maskToTs('all'))");
// expect: hello you    3    lua    true    2
luaeval("grix.hook('SafeHook', 'greet', 'before', function(a) print('hooked', a[1]) end)");
greet("me");
// expect: hooked    me
luaeval("grix.schedule(10, print, 'scheduled', 1)");
simAdvance(20);
// expect: scheduled    1
luaeval("grix.serverCmd('Ping', function(c, x) print('ping', c, x) end)");
serverCmdPing(Inner, "x");
// expect: ping    torque:ScriptObject:1009(Inner)    x
luaeval("print(grix.raycast({0,0,1}, {0,0,-1}, 'all', {}), grix.new('ScriptObject Made', {v = 1}).v)");
// expect: nil    1
Inner.delete();
luaeval("local ok, e = pcall(function() return o.hp end) print(rawget(o, '_deleted'), ok, e:match('ts object.*'))");
// expect: true    false    ts object index: object no longer exists
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
