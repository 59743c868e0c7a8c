function broken(%a { if (%a) { echo("x";
