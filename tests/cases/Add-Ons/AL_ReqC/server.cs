// Fixture: closes the cycle back to AL_ReqA.
echo("AL_ReqC forces AL_ReqA: " @ forceRequiredAddOn_L("AL_ReqA"));
