// if/else, loops, break, continue and return; blocks and empty statements.
// expect: Executing lang/statements.cs.

// else belongs to the nearest if.
if (0) if (1) echo("a"); else echo("b");
if (1) if (0) echo("c"); else echo("d");
// expect: d
if (0) { echo("e"); } else if ("0.0") { echo("f"); } else { echo("g"); }
// expect: g

%s = "";
%i = 0;
while (%i < 10) {
    %i++;
    if (%i % 2) continue;
    if (%i > 6) break;
    %s = %s @ %i;
}
echo(%s SPC %i);
// expect: 246 8

// for runs its step after a continue; every part may be empty.
%s = "";
for (%i = 0; %i < 5; %i++) {
    if (%i == 2) continue;
    %s = %s @ %i;
}
echo(%s SPC %i);
// expect: 0134 5
%n = 0;
for (;;) { if (++%n >= 3) break; }
echo(%n);
// expect: 3
for (%i = 9; %i < 3; echo("never")) ;
echo(%i);
// expect: 9

// break and continue act on the innermost loop.
%s = "";
for (%a = 0; %a < 3; %a++)
    for (%b = 0; %b < 3; %b++) {
        if (%b == 1) continue;
        if (%a == 1) break;
        %s = %s @ %a @ %b @ " ";
    }
echo(%s);
// expect: 00 02 20 22 

// do/while runs its body before the first test.
%n = 5;
do { %n++; } while (%n < 3);
echo(%n);
// expect: 6

// return ends a function from inside loops; a bare return gives "".
function find(%list, %word) {
    for (%i = 0; %i < getWordCount(%list); %i++)
        while (1) {
            if (getWord(%list, %i) $= %word) return %i;
            break;
        }
    return -1;
}
echo(find("a b c", "c") SPC find("a b c", "z"));
// expect: 2 -1
function bare() { echo("in bare"); return; echo("not reached"); }
echo("[" @ bare() @ "]");
// expect: in bare
// expect: []

// Blocks, empty statements and several statements on one line.
{ ; { echo("nested"); } ; } ; ;
// expect: nested
%p = 1; %q = 2; echo(%p + %q);
// expect: 3
