switch (%x) { case 1: echo("one"); case 2 or 3: echo("few"); default: echo("many"); }
switch$ (%s) { case "a": %r = 1; case "B" or "c": %r = 2; }
