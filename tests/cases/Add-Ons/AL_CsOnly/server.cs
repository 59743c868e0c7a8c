echo("AL_CsOnly server.cs");
