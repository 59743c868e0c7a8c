echo("Case_NoDesc server.cs");
