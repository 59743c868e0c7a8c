// Fixture. Loading it takes 201 ms of the loader cases' clock.
$AL_Clock += 201;
echo("AL_CsOnly server.cs");
