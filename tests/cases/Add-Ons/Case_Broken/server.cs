echo("Case_Broken server.cs");
