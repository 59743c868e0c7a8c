// table.tostring: every layout rule, compared line by line; the markers for
// tables already written and values that cannot be serialised.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/tostring.cs.
// expect: Executing std/_tostring.lua
// expect: -- three numbers stay on one line
// expect: { 1, 2.5, -3, }
// expect: -- four numbers spread
// expect: {
// expect:   1,
// expect:   2,
// expect:   3,
// expect:   4,
// expect: }
// expect: -- a table element spreads the list
// expect: {
// expect:   1,
// expect:   { 2, 3, },
// expect: }
// expect: -- strings quoted and escaped, booleans
// expect: { 'it\'s', 'a\\b\n\0', true, }
// expect: -- empty
// expect: {}
// expect: -- nested empty
// expect: {
// expect:   {},
// expect: }
// expect: -- bare keys
// expect: {
// expect:   a = 1,
// expect:   b = 2,
// expect: }
// expect: -- one key with a space brackets every key
// expect: {
// expect:   ['a b'] = 2,
// expect:   ['a'] = 1,
// expect: }
// expect: -- list part and a string key: bracket form, numbers plain
// expect: {
// expect:   [1] = 10,
// expect:   [2] = 20,
// expect:   ['x'] = 'y',
// expect: }
// expect: -- a number key alone
// expect: {
// expect:   [3] = 'c',
// expect: }
// expect: -- a table as key
// expect: {
// expect:   [{}] = 1,
// expect: }
// expect: -- bare even when not an identifier
// expect: {
// expect:   1a = 1,
// expect:   end = 2,
// expect: }
// expect: -- nesting indents by two spaces a level
// expect: {
// expect:   a = {
// expect:     b = {
// expect:       c = {
// expect:         1,
// expect:         2,
// expect:         3,
// expect:         4,
// expect:       },
// expect:     },
// expect:   },
// expect: }
// expect: -- entries in traversal order: true
// expect: -- a table that holds itself
// expect: {
// expect:   self = {
// expect:     self = nil --[[ already seen: table: ADDR ]],
// expect:   },
// expect: }
// expect: -- a table met twice
// expect: {
// expect:   { 1, },
// expect:   nil --[[ already seen: table: ADDR ]],
// expect: }
// expect: -- a cycle one level down
// expect: {
// expect:   {
// expect:     {
// expect:       nil --[[ already seen: table: ADDR ]],
// expect:     },
// expect:   },
// expect: }
// expect: -- a function
// expect: { nil --[[ cannot serialize function: function: ADDR ]], }
// expect: -- a coroutine
// expect: { nil --[[ cannot serialize thread: thread: ADDR ]], }
// expect: -- a vector in a list
// expect: {
// expect:   { 1, 2 },
// expect: }
// expect: -- own __tostring
// expect: {
// expect:   <thing>,
// expect: }
// expect: string: it's
// expect: raw
// expect: number: 1.5, nil: nil, true: true
// expect: vector: { 1, -2, 3 }
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_tostring.lua");
