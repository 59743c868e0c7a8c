// Vectors: the three forms of input, component names, operators and methods,
// both rotations.
// library: Vesk-Unsafe
// banner:
// expect: Executing vector/vectors.cs.
// expect: Executing vector/_vectors.lua
// expect: Executing std/_show.lua
// expect: -- construction
// expect: '1.5 -2 3e2': ok v{1.5,-2,300}
// expect: '1,2;3': ok v{1,2,3}
// expect: 'x=4 y=-5e-1': ok v{4,-0.5}
// expect: '1-2 7': ok v{7}
// expect: '- . e 8': ok v{8}
// expect: {7,8,9,10,11}: ok v{7,8,9,10,11}
// expect: {x=1,y=2,z=3}: ok v{1,2,3}
// expect: {b=3,g=2,r=1}: ok v{1,2,3}
// expect: {a=4,b=3,g=2,x=1}: ok v{1,2,3,4}
// expect: {r=9,x=1}: ok v{1}
// expect: {x=1,z=3}: ok v{1}
// expect: {1,2,x=9}: ok v{1,2}
// expect: a new table: true
// expect: -- fields
// expect: x y z w r g b a [1] ['1'] nosuch X: 1 2 3 nil 1 2 3 nil 1 nil nil nil
// expect: __is_vector: true nil
// expect: after w: v{1,2,3,4} 4
// expect: after foo, g, [6], ['7']: v{1,20,3,4,[6]=6,7=7} foo nil
// expect: -- operators
// expect: a + b: ok v{5,-3,9}
// expect: a - b: ok v{-3,7,-3}
// expect: a * b: ok v{4,-10,18}
// expect: b / a: ok v{4,-2.5,2}
// expect: a ^ a: ok v{1,4,27}
// expect: a * 2: ok v{2,4,6}
// expect: 2 * a: ok v{2,4,6}
// expect: a / 2: ok v{0.5,1,1.5}
// expect: 2 / a: ok v{2,1,0.66666666666667}
// expect: a ^ 2: ok v{1,4,9}
// expect: 2 ^ a: ok v{2,4,8}
// expect: a * '3': ok v{3,6,9}
// expect: -a: ok v{-1,-2,-3}
// expect: a == vector(a): ok true
// expect: a == b: ok false
// expect: a ~= b: ok true
// expect: a == {1, 2, 3}: ok false
// expect: a == '1 2 3': ok false
// expect: tostring(a): ok '{ 1, 2, 3 }'
// expect: #a: ok 3
// expect: operands kept: v{1,2,3} v{4,-5,6}
// expect: -- methods
// expect: abs: v{1.5,2.5,0.4}
// expect: floor: v{-2,2,0}
// expect: ceil: v{-1,3,1}
// expect: round: v{-1,3,0}
// expect: length: 5
// expect: length 1: 2
// expect: normalize: v{0.6,0,-0.8}
// expect: normalize zero: v{0,0,0,0}
// expect: dot: 12
// expect: cross: v{27,6,-13}
// expect: cross x y: v{0,0,1}
// expect: distance: 5
// expect: tsString: '1 -2.5 1000 0.1'
// expect: unpack: {1,2,3}
// expect: copy: v{1,2,3}
// expect: copy is new: true
// expect: -- rotations
// expect: (1, 0, 0) by 0: v{1,0,0}
// expect: (1, 0, 0) by 1: v{0,-1,0}
// expect: (1, 0, 0) by 2: v{-1,-0,0}
// expect: (1, 0, 0) by 3: v{-0,1,0}
// expect: (1, 0, 0) by 4: v{1,0,0}
// expect: (1, 0, 0) by -1: v{-0,1,0}
// expect: (1, 0, 0) by -2: v{-1,-0,0}
// expect: (1, 0, 0) by 5: v{0,-1,0}
// expect: (1, 2, 3, 4) by 1: v{2,-1,3}
// expect: (1, 2) by 1: v{2,-1}
// expect: rotate2d (1, 0, 5) by pi/2: v{0,1}
// expect: rotate2d (0, 2) by -pi/2: v{2,0}
// expect: rotate2d (3, 4) by 0: v{3,4}
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("vector/_vectors.lua");
