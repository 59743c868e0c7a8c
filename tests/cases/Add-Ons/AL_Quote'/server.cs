echo("AL_Quote' server.cs");
