// The predefined type table after start-up: the class tree, the rows that
// must be there, and a key of each form converting as its row says.
// library: Vesk-Unsafe
// banner:
// expect: Executing types/startup.cs.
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
// expect: Ns::name:2, object: table torque:Player:1011(Runner), table torque:PlayerData:1010(RunnerData), nil
Bot.setCrouching(1);
// expect: Ns::name:2, boolean: number 1012, boolean true, nil
Bot.setCrouching("");
// expect: Ns::name:2, boolean: number 1012, boolean false, nil
commandToClient(Runner, "Hello");
// expect: name:1, object: table torque:Player:1011(Runner), "Hello", nil
commandToClient("", "Nobody");
// expect: name:1, object: nil, "Nobody", nil
isValidAddOn("Missing", 1);
// expect: name:2, boolean: "Missing", boolean true, nil
Crowd.add(Runner);
// expect: Ns::name:1 and :2, object: table torque:ScriptGroup:1008(Crowd), table torque:Player:1011(Runner), nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
