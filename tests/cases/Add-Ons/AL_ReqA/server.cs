// Fixture: forces AL_Req_B, asked for with a space.
echo("AL_ReqA forces AL_Req B");
echo("AL_ReqA got " @ forceRequiredAddOn_L("AL_Req B"));
