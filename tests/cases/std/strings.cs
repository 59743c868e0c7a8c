// string.split (with the separators that match the empty string), bytes,
// trim, chars, escape and unescape, and strings indexed by position and range.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/strings.cs.
luaexec("std/_strings.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
