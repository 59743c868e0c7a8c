echo("two sees " @ $Con::File);
