// Hooks that unhook or replace themselves, schedules that cancel
// themselves or each other, a command that redefines itself: each runs to
// its end, the next call sees the change, the host goes on. Unhooking a
// package leaves the packages activated after it (SelfSwap here) active, and
// SelfAll is found active although TS spells it as the function selfAll.
// library: Vesk-Unsafe
// banner:
// expect: Executing reentry/self.cs.
function selfPlain(%x) { echo("plain " @ %x); }
function selfAll(%x) { echo("all " @ %x); }
function selfSwap(%x) { echo("swap " @ %x); }
function activeNamed(%name) {
    for (%i = 0; %i < getNumActivePackages(); %i++)
        if (getActivePackage(%i) $= %name)
            return 1;
    return 0;
}
luaexec("reentry/_self.lua");
// expect: Executing reentry/_self.lua
selfPlain(1);
// expect: before, then unhook: 1
// expect: plain 1
selfPlain(2);
// expect: plain 2
selfAll(1);
// expect: override, then unhook the package: 1
selfAll(2);
// expect: all 2
echo("active after: " @ activeNamed("SelfPkg") SPC activeNamed("SelfAll"));
// expect: active after: 0 0
for (%i = 1; %i <= 4; %i++)
    selfSwap(%i);
    // expect: swap 1
    // expect: after, generation 1: 1
    // expect: swap 2
    // expect: after, generation 2: 2
    // expect: swap 3
    // expect: after, generation 3: 3
    // expect: swap 4
    // expect: after, generation 4: 4
simAdvance(30);
// expect: schedule runs and cancels itself
// expect: schedule cancels another and makes one
// expect: made from inside a schedule
echo("pending: " @ luaeval("local n = 0 for _ in pairs(grix._scheduleTable) do n = n + 1 end return n"));
// expect: pending: 0
serverCmdSelfCmd(0, "a");
// expect: first command handler: a
serverCmdSelfCmd(0, "b");
// expect: second command handler: b
serverCmdSelfCmd(0, "c");
// expect: second command handler: c
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
