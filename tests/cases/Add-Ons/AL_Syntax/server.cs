echo("AL_Syntax server.cs must not run");
function {
