// What LuaJIT's OpenResty line adds to Lua stays out of the sandbox: its
// preloaded modules (table helpers, the thread's exdata pointer) are refused
// by require and module on both runtimes, the jit library with
// jit.prngstate is gone, and the table library gains nothing.
// library: Vesk
// banner:
// expect: Executing sandbox/runtime_extras.cs.
luaeval("function try(name) " @
        "  for _, f in ipairs({require, module}) do " @
        "    local ok, e = pcall(f, name) " @
        "    _vesk_ts.echo(name .. ': ' .. (ok and 'loaded' or tostring(e):gsub('^[^:]*:%d+: ', ''))) " @
        "  end " @
        "end");
%names = "table.isempty table.nkeys table.clone table.isarray thread.exdata thread.exdata2";
for (%i = 0; %i < getWordCount(%names); %i++)
    luacall("try", getWord(%names, %i));
    // expect: table.isempty: require: attempt to require disallowed module 'table.isempty'
    // expect: table.isempty: module: attempt to use disallowed module 'table.isempty'
    // expect: table.nkeys: require: attempt to require disallowed module 'table.nkeys'
    // expect: table.nkeys: module: attempt to use disallowed module 'table.nkeys'
    // expect: table.clone: require: attempt to require disallowed module 'table.clone'
    // expect: table.clone: module: attempt to use disallowed module 'table.clone'
    // expect: table.isarray: require: attempt to require disallowed module 'table.isarray'
    // expect: table.isarray: module: attempt to use disallowed module 'table.isarray'
    // expect: thread.exdata: require: attempt to require disallowed module 'thread.exdata'
    // expect: thread.exdata: module: attempt to use disallowed module 'thread.exdata'
    // expect: thread.exdata2: require: attempt to require disallowed module 'thread.exdata2'
    // expect: thread.exdata2: module: attempt to use disallowed module 'thread.exdata2'
echo("jit: " @ luaeval("return tostring(jit) .. ' ' .. tostring(rawget(_G, 'jit'))"));
// expect: jit: nil nil
echo("table fields: " @ luaeval("return tostring(table.isempty) .. ' ' .. tostring(table.nkeys) .. ' ' .. tostring(table.clone) .. ' ' .. tostring(table.isarray)"));
// expect: table fields: nil nil nil nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
