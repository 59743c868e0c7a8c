// A proxy's method test is kept only until TS's functions change: a method
// defined, a package activated or deactivated after the first read is seen
// at the next read; grix[id] of a deleted object does not answer the old proxy.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/method_cache.cs.
new ScriptObject(Cached) { later = "field"; };
package CachedPkg { function ScriptObject::later(%this, %a) { return "packaged" SPC %a; } };
luaeval("o = grix.Cached print('before: ' .. type(o.later))");
// expect: before: string
eval("function ScriptObject::later(%this, %a) { return %a; }");
luaeval("print('defined: ' .. tostring(o:later(5)))");
// expect: defined: 5
activatePackage(CachedPkg);
luaeval("print('package: ' .. tostring(o:later(6)))");
// expect: package: packaged 6
deactivatePackage(CachedPkg);
luaeval("print('package off: ' .. tostring(o:later(5)))");
// expect: package off: 5
luaeval("print('same caller: ' .. tostring(o.later == o.later))");
// expect: same caller: true
luaeval("id = o:getId() assert(grix[id] == o)");
Cached.delete();
luaeval("print('deleted: ' .. tostring(grix[id]) .. ' ' .. tostring(rawget(o, '_deleted')))");
// expect: deleted: nil true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
