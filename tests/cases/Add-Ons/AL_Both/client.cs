echo("AL_Both client.cs");
