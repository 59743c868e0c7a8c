// Raising metatables, cycles, deep nesting, non-string arguments, separators
// that match the empty string and huge counts: a result or an error each.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/bad_input.cs.
// expect: Executing std/_bad_input.lua
// expect: Executing std/_show.lua
// expect: tostring of a table whose __tostring raises: raised by the fixture
// expect: ... inside a list: raised by the fixture
// expect: tostring of a table whose __index raises: ok
// expect: contains_list past the end of a raising __index: raised by the fixture
// expect: copy ignores __index: ok
// expect: contains with a raising __eq: raised by the fixture
// expect: vector of a table whose __index raises: raised by the fixture
// expect: __metatable text: { 1, }
// expect: tostring 200000 levels deep: stack overflow
// expect: three-table cycle: {
// expect:   next = {
// expect:     next = {
// expect:       next = {
// expect:         next = nil --[[ already seen: table: ADDR ]],
// expect:       },
// expect:     },
// expect:   },
// expect: }
// expect: append to itself: {1,2,1,2,1,2,1,2}
// expect: split on x* of 100000 characters: 100000
// expect: split on () of 100000 characters: 100000
// expect: split on .- : 100000
// expect: characters of 1000000: 1000000
// expect: trim(nil): error
// expect: bytes({}): ok
// expect: escape({}): error
// expect: escape with a table value: error
// expect: unescape(nil): error
// expect: trim(12): error
// expect: s[2^53] s[-2^53] s[{-2^60, 2^60}]: '' '' 'abc'
// expect: rotateByAngleId(2^60): v{1,2,3}
// expect: rotateByAngleId(1 - 2^60): v{1,2,3}
// expect: math.round(-1e308): -1e+308, mod(1e308, 3): 0
// expect: vector of 100000: 100000, tsString length 588894
// expect: unpack of 100000 components: error
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_bad_input.lua");
