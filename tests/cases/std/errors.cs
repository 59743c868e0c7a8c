// The error messages of the std helpers, with the caller's position.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/errors.cs.
// expect: Executing std/_errors.lua
// expect: std/_errors.lua:12: string.split: argument #1: expected string, got nil
// expect: std/_errors.lua:15: string.split: argument #1: expected string, got table
// expect: std/_errors.lua:18: string.split: argument #2: expected string or nil, got number
// expect: std/_errors.lua:21: string.split: argument #2: expected string or nil, got boolean
// expect: std/_errors.lua:24: string.split: argument #1: expected string, got number
// expect: false string.unescape: invalid escape sequence: '\x'
// expect: string.unescape: invalid escape sequence: '|b'
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_errors.lua");
