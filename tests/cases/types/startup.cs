// The predefined type table after start-up: the class tree, the rows that
// must be there, and a key of each form converting as its row says.
// library: Vesk-Unsafe
// banner:
// expect: Executing types/startup.cs.
// expect: Executing types/_startup.lua
// expect: class tables: 124, roots: simobject
// expect: Player: player shapebase gamebase sceneobject netobject simobject
// expect: required rows: 27, wrong: none
// expect: other stored types: none
// expect: name, boolean: boolean true, boolean false
// expect: name, no row: number 1
// expect: name, object, no search: nil
// expect: name, object: table torque:Player:1011(Runner), then nil
// expect: Ns::name, object (SimObject row, ScriptObject object): table torque:ScriptGroup:1008(Crowd)
// expect: Ns::name, boolean (SimSet row, ScriptGroup object): boolean true, boolean false
// expect: Ns::name, no row: number 1
// expect: Ns.field, object: table torque:Player:1011(Runner), no row: "Runner"
// expect: Ns.field, boolean: boolean true, object: table torque:Player:1011(Runner)
// expect: variable, object: table torque:PlayerData:1010(RunnerData)
// expect: Ns::name:2, object: table torque:Player:1011(Runner), table torque:PlayerData:1010(RunnerData), nil
// expect: Ns::name:2, boolean: number 1012, boolean true, nil
// expect: Ns::name:2, boolean: number 1012, boolean false, nil
// expect: name:1, object: table torque:Player:1011(Runner), "Hello", nil
// expect: name:1, object: nil, "Nobody", nil
// expect: name:2, boolean: "Missing", boolean true, nil
// expect: Ns::name:1 and :2, object: table torque:ScriptGroup:1008(Crowd), table torque:Player:1011(Runner), nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
new ScriptGroup(Crowd);
new ScriptObject(Member);
Crowd.add(Member);
new PlayerData(RunnerData);
new Player(Runner) { position = "1 0 0"; };
new AIPlayer(Bot) { position = "50 0 0"; };
new Projectile(Shot) { sourceObject = "Runner"; owner = "Runner"; };
new fxDTSBrick(Brick) { position = "90 0 0"; isPlanted = "1"; client = Runner.getId(); };
$getDataBlock = "RunnerData";
luaexec("types/_startup.lua");
Runner.setDataBlock(RunnerData);
Bot.setCrouching(1);
Bot.setCrouching("");
commandToClient(Runner, "Hello");
commandToClient("", "Nobody");
isValidAddOn("Missing", 1);
Crowd.add(Runner);
