// Ray casts, box and radius searches over a small scene, type masks, and
// answers of the host that do not have the expected form.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/scene.cs.
// expect: Executing grix/_fixture.lua
// expect: Executing grix/_scene.lua
// expect: masks: "16384" "81920" "16384" "-1" "0" "-1"
// expect: unknown name: error @- maskToTs: invalid mask 'nobody'
// expect: unknown name in a list: error @- maskToTs: invalid mask 'nobody' at index 2 in mask list
// expect: a number in a list: error @- maskToTs: invalid mask '16384' at index 1 in mask list
// expect: no mask: error @grix/_scene.lua:7 maskToTs: mask must be a string or table
// expect: hit: torque:Player:1008(P1) v(0 0 2.3) v(0 0 1)
// expect-x: miss:\s
// expect: ignored: torque:Player:1009(P2) v(4.4 0 0.3) v(-1 0 0)
// expect: ignores left out: torque:Item:1010(I1) v(1.7 0 0.3) v(-1 0 0)
// expect: bad ignore: error @grix/_scene.lua:14 objToTs: invalid object 'true'
// expect: bad ignores: error @grix/_scene.lua:15 grix.raycast: argument #4: ignores must be a list of objects
// expect: four numbers: error @grix/_scene.lua:16 vecToTs: argument is not a vector
// expect: too many ignores: error @lib Lua->TS call: Too many arguments (Max is 19)
// expect: box: "P1 I1"
// expect: radius: "P1 P2" "V1"
// expect: radius as text: error @grix/_scene.lua:30 grix.radiusSearch: argument #2: radius must be a number
// expect: box size not a vector: error @grix/_scene.lua:31 vecToTs: argument is not a vector
// expect: redirected: P1, inner V1
// expect: removed in the loop: P1 P2 V1
// expect-x: answer "":\s
// expect-x: answer "junk":\s
// expect-x: answer "12 1 2 3":\s
// expect-x: answer "1004 1 2 3 0 0 x":\s
// expect-x: answer "1004 1..2 2 3 0 0 1":\s
// expect: answer "999999 1 2 3 0 0 1": nil v(1 2 3) v(0 0 1)
// expect: answer "1004 1 2 3 0 0 1": torque:GuiControl:1004(MainMenuGui) v(1 2 3) v(0 0 1)
// expect: answer with an exponent: torque:GuiControl:1004(MainMenuGui) v(1 2 3) -4.37114
// expect: search meets an unknown object: ""
// expect: search answers nothing: ""
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
new Player(P1) { position = "0 0 0"; };
new Player(P2) { position = "5 0 0"; };
new Item(I1) { position = "2 0 0"; };
new Vehicle(V1) { position = "0 10 0"; };
luaexec("grix/_fixture.lua");
luaexec("grix/_scene.lua");
