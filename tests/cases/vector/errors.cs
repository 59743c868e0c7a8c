// The vector messages, each at the position of the code that applied the
// operator or called the method or constructor.
// library: Vesk-Unsafe
// banner:
// expect: Executing vector/errors.cs.
// expect: Executing vector/_errors.lua
// expect: -- constructor
// expect: vector/_errors.lua:15: vector: argument #1: expected input table, got nil
// expect: vector/_errors.lua:18: vector: argument #1: expected input table, got nil
// expect: vector/_errors.lua:21: vector: argument #1: expected input table, got number
// expect: vector/_errors.lua:24: vector: argument #1: expected input table, got boolean
// expect: vector/_errors.lua:27: vector: argument #1: table contains no values
// expect: vector/_errors.lua:30: vector: argument #1: table contains no values
// expect: vector/_errors.lua:33: vector: argument #1: table contains no values
// expect: -- operand types
// expect: vector/_errors.lua:38: vector add: argument #2: expected vector, got table
// expect: vector/_errors.lua:41: vector add: argument #1: expected vector, got number
// expect: vector/_errors.lua:44: vector sub: argument #2: expected vector, got string
// expect: vector/_errors.lua:47: vector dot: argument #1: expected vector, got nil
// expect: vector/_errors.lua:50: vector distance: argument #2: expected vector, got boolean
// expect: vector/_errors.lua:53: vector cross: argument #2: expected vector, got table
// expect: -- lengths
// expect: vector/_errors.lua:58: vector add: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:61: vector sub: vector lengths do not match (lengths are 2 and 3)
// expect: vector/_errors.lua:64: vector mul: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:67: vector div: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:70: vector pow: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:73: vector equals: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:76: vector dot: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:79: vector distance: vector lengths do not match (lengths are 3 and 2)
// expect: vector/_errors.lua:82: vector cross: vector lengths are not 3 (lengths are 2 and 2)
// expect: vector/_errors.lua:85: vector cross: vector lengths are not 3 (lengths are 3 and 4)
// expect: -- rotations
// expect: vector/_errors.lua:90: vector rotateByAngleId: invalid rotation 1.5
// expect: vector/_errors.lua:93: vector rotateByAngleId: invalid rotation 1
// expect: vector/_errors.lua:96: vector rotateByAngleId: invalid rotation -0.5
// expect: vector/_errors.lua:99: vector rotate2d: invalid rotation nil
// expect: vector/_errors.lua:102: vector rotate2d: invalid rotation 0.5
// expect: -- the runtime's own errors (message not compared)
// expect: true
// expect: true
// expect: true
// expect: true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("vector/_errors.lua");
