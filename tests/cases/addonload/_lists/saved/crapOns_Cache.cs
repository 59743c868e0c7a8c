// Runs after the list: it may change states.
echo("crapOns_Cache.cs sees AL_CsOnly as " @ $AddOn__AL_CsOnly);
$AddOn__System_ReturnToGrix = 1;
$AddOn__Support_LegacyDoors = 1;
