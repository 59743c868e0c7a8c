// The table helpers: results and what they change in place.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/tables.cs.
// expect: Executing std/_tables.lua
// expect: Executing std/_show.lua
// expect: empty {}: ok true
// expect: empty {x}: ok false
// expect: empty [false]: ok false
// expect: map sum: ok {11,2,x=33}
// expect: map nil result: ok {[2]=2,[3]=3}
// expect: map_list: ok {'ax','b-','c-'}
// expect: map_list by length: ok {2,4}
// expect: swap: ok {'a','b'}
// expect: swap last wins: ok {x=3,y=2}
// expect: reverse: ok {4,3,2,1}
// expect: reverse {}: ok {}
// expect: values: ok {a=true,b=true}
// expect: keys: ok {1,2,3}
// expect: islist {}: ok true
// expect: islist {1,2}: ok true
// expect: islist hole: ok false
// expect: islist [0]: ok false
// expect: islist [1.5]: ok false
// expect: islist [2]: ok false
// expect: islist string key: ok false
// expect: islist ['1']: ok false
// expect: join: ok {3,2,a='last',b=2}
// expect: join none: ok {}
// expect: contains: ok true
// expect: contains no: ok false
// expect: contains_list: ok true
// expect: contains_list after nil: ok false
// expect: contains_list {}: ok false
// expect: copy_list stops at nil: ok {1,2}
// expect: sortcopy: ok {1,2,3}
// expect: sortcopy f: ok {'c','b','a'}
// expect: removevalue: ok
// expect: removevalue_list: ok
// expect: append: true {1,2,3,4}
// expect: append self: {1,2,3,4,1,2,3,4}
// expect: removevalue in place: {b=2}
// expect: removevalue_list in place: {2,3}
// expect: copy: true {1,2,k={}}
// expect: sortcopy leaves the list: {3,1,2}
// expect: empty(nil) raises: true
// expect: keys(nil) raises: true
// expect: copy(nil) raises: true
// expect: reverse(nil) raises: true
// expect: swap(nil) raises: true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_tables.lua");
