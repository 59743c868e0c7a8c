-- Fixture, Lua only: asks again for AL_ReqA, which is loading, then forces AL_ReqC.
print("AL_Req_B asks for AL_ReqA: " .. ts.call("loadRequiredAddOn_L", "AL_ReqA"))
print("AL_Req_B forces AL_ReqC: " .. ts.call("forceRequiredAddOn_L", "AL_ReqC"))
