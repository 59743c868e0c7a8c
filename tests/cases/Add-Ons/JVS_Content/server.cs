echo("JVS_Content server.cs");
