// switch compares numbers, switch$ texts (ignoring case); one case runs, no
// fall-through; `break` ends the case as in C.
// expect: Executing lang/switch.cs.

function kind(%v) {
    switch (%v) {
        case 1:
            return "one";
        case 2 or 3:
            return "two or three";
        case "4abc":
            return "four";
        default:
            return "other";
    }
}
echo(kind(1) SPC "|" SPC kind("3.0") SPC "|" SPC kind(4) SPC "|" SPC kind("") SPC "|" SPC kind("x"));
// expect: one | two or three | four | other | other
// Numbers compare as numbers: "" and words are 0.
switch ("word") { case 0: echo("word is 0"); default: echo("no"); }
// expect: word is 0

function named(%v) {
    switch$ (%v) {
        case "Red": return "r";
        case "green" or "BLUE": return "gb";
        case "1": return "text 1";
    }
    return "none";
}
echo(named("RED") SPC named("blue") SPC named("1.0") SPC named("1") SPC named(""));
// expect: r gb none text 1 none
// Keywords are matched as written: in any other case they are names.
eval("SWITCH$ (\"a\") { case \"A\": echo(1); }");
// expect: Syntax error in eval, line 1: unexpected character '$'.
// expect: >>> SWITCH$ ("a") { case "A": echo(1); }

// No fall-through: the statements of the next case do not run.
switch (1) { case 1: echo("first"); case 2: echo("second"); }
// expect: first
// Cases are tried in order; the first match wins, and default may stand anywhere.
switch (5) { default: echo("default"); case 5: echo("five"); case 5: echo("again"); }
// expect: five
// Case values are expressions, evaluated only until one matches.
function val(%v) { echo("tried " @ %v); return %v; }
switch (2) { case val(1): echo("1"); case val(2): echo("2"); case val(3): echo("3"); }
// expect: tried 1
// expect: tried 2
// expect: 2

// break leaves the switch, not a loop around it; continue goes to the loop.
%s = "";
for (%i = 0; %i < 4; %i++) {
    switch (%i) {
        case 1: continue;
        case 2: %s = %s @ "b"; break; %s = %s @ "never";
    }
    %s = %s @ %i;
}
echo(%s);
// expect: 0b23
switch (1) { case 1: echo("break at top level"); break; }
// expect: break at top level
