// Ray casts, box and radius searches over a small scene, type masks, and
// answers of the host that do not have the expected form.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/scene.cs.
new Player(P1) { position = "0 0 0"; };
new Player(P2) { position = "5 0 0"; };
new Item(I1) { position = "2 0 0"; };
new Vehicle(V1) { position = "0 10 0"; };
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_scene.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
