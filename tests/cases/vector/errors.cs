// The vector messages, each at the position of the code that applied the
// operator or called the method or constructor.
// library: Vesk-Unsafe
// banner:
// expect: Executing vector/errors.cs.
// expect: Executing vector/_errors.lua
// expect: -- constructor
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:15: vector: argument #1: expected input table, got nil
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:18: vector: argument #1: expected input table, got nil
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:21: vector: argument #1: expected input table, got number
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:24: vector: argument #1: expected input table, got boolean
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:27: vector: argument #1: table contains no values
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:30: vector: argument #1: table contains no values
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:33: vector: argument #1: table contains no values
// expect: -- operand types
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:38: vector add: argument #2: expected vector, got table
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:41: vector add: argument #1: expected vector, got number
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:44: vector sub: argument #2: expected vector, got string
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:47: vector dot: argument #1: expected vector, got nil
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:50: vector distance: argument #2: expected vector, got boolean
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:53: vector cross: argument #2: expected vector, got table
// expect: -- lengths
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:58: vector add: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:61: vector sub: vector lengths do not match (lengths are 2 and 3)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:64: vector mul: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:67: vector div: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:70: vector pow: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:73: vector equals: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:76: vector dot: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:79: vector distance: vector lengths do not match (lengths are 3 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:82: vector cross: vector lengths are not 3 (lengths are 2 and 2)
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:85: vector cross: vector lengths are not 3 (lengths are 3 and 4)
// expect: -- rotations
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:90: vector rotateByAngleId: invalid rotation 1.5
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:93: vector rotateByAngleId: invalid rotation 1
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:96: vector rotateByAngleId: invalid rotation -0.5
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:99: vector rotate2d: invalid rotation nil
// expect: [string "--[[vector/_errors.lua]]-- Errors..."]:102: vector rotate2d: invalid rotation 0.5
// expect: -- the runtime's own errors (message not compared)
// expect: true
// expect: true
// expect: true
// expect: true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("vector/_errors.lua");
