echo("one sees " @ $Con::File);
exec("./two.cs");
echo("back in " @ $Con::File);
