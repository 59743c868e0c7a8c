// string.split (with the separators that match the empty string), bytes,
// trim, chars, escape and unescape, and strings indexed by position and range.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/strings.cs.
// expect: Executing std/_strings.lua
// expect: Executing std/_show.lua
// expect: -- split
// expect: {'a,b,c',','}: ok {'a','b','c'}
// expect: {'a,b,',','}: ok {'a','b',''}
// expect: {',a,,b',','}: ok {'','a','','b'}
// expect: {'',','}: ok {}
// expect: {''}: ok {}
// expect: {'abc'}: ok {'a','b','c'}
// expect: {'abc',''}: ok {'a','b','c'}
// expect: {'a.b.c','.'}: ok {'','','','','',''}
// expect: {'a.b.c','.',true}: ok {'a','b','c'}
// expect: {'a%b','%',true}: ok {'a','b'}
// expect: {'a1b22c','%d+'}: ok {'a','b','c'}
// expect: {'key = value','%s*=%s*'}: ok {'key','value'}
// expect: {'a, b,c',',%s*'}: ok {'a','b','c'}
// expect: {'no separator',';'}: ok {'no separator'}
// expect: {'xax','^x'}: ok {'','ax'}
// expect: {'abc','x*'}: ok {'a','b','c'}
// expect: {'a,,b',',*'}: ok {'a','b'}
// expect: {',a',',*'}: ok {'','a'}
// expect: {'ab cd','%f[%w]'}: ok {'ab ','cd'}
// expect: {'ab','()'}: ok {'a','b'}
// expect: -- bytes
// expect: {'AZ\0\255'}: ok {65,90,0,255}
// expect: {''}: ok {}
// expect: -- trim
// expect: {' \9\13\10 a \9 b \13\10\9 '}: ok 'a \9 b'
// expect: {'plain'}: ok 'plain'
// expect: {' \9 '}: ok ''
// expect: {''}: ok ''
// expect: {'\11 a \11'}: ok '\11 a \11'
// expect: {'xxaxbxx','x'}: ok 'axb'
// expect: {'--a-b--','%-'}: ok 'a-b'
// expect: {'1 a 2','%d'}: ok ' a '
// expect: trim results: 1
// expect: -- chars
// expect: 97 98 0 99
// expect: nil nil
// expect: -- escape and unescape
// expect: q\'d\"b\\t\tr\rn\nz\0.
// expect: round trip: true
// expect: line
// expect: next 'quoted' \n
// expect: ok 'end'
// expect: ok 'a<dash>b'
// expect: ok 'a<dash>b%'
// expect: ok 'a\92-b'
// expect: ok 'a\92nb'
// expect: -- indexing
// expect: 1: 'a'
// expect: 6: 'f'
// expect: -1: 'f'
// expect: -6: 'a'
// expect: 0: ''
// expect: 7: ''
// expect: -7: ''
// expect: 2.5: ''
// expect: 1e+300: ''
// expect: -1e+300: ''
// expect: huge: ''
// expect: {2,-2}: 'bcde'
// expect: {-3,-1}: 'def'
// expect: {0,2}: 'ab'
// expect: {4,2}: ''
// expect: {3,100}: 'cdef'
// expect: {-100,1}: 'a'
// expect: {1.9,3.1}: 'abc'
// expect: {-1e+300,1e+300}: 'abcdef'
// expect: {2}: 'bcdef'
// expect: nan: '', range with nan: ''
// expect: true: nil, upper: ABCDEF, split: {'a','b'}
// expect: len: 6, missing: nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_strings.lua");
