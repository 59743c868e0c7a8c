-- The entry of each library's test add-on: the library sits beside this
-- file as the package installs it, tests.lua holds its tests.
require("busted_shim")
dofile("./tests.lua")
return finish(LIBRARY_NAME)
