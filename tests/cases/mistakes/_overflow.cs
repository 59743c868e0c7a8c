// For the test mistakes/handler-overflow (tests/CMakeLists.txt), whose
// message differs by runtime.
luaexec("mistakes/_overflow.lua");
serverCmdForever(0);
serverCmdLong(0);
serverCmdRec(0, 1);
