echo("AL_LuaError server.cs runs after its Lua error");
