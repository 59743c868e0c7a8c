for (%i = 0; %i < 10; %i++) { if (%i % 2) continue; %sum += %i; if (%sum > 10) break; }
while (%n < 3) %n++;
do { %m--; } while (%m > -3);
switch (%n) { case 1 or 3: echo("odd"); default: echo("other"); }
switch$ ("Abc") { case "abc": echo("text"); }
echo(%sum SPC %n SPC %m SPC (%n ? "y" : "n"));
