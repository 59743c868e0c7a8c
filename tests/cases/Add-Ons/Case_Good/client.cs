echo("Case_Good client.cs");
