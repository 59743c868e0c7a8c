-- The entry of each library's test add-on: the library sits beside this
-- file as the package installs it, spec.lua holds its tests.
require("busted_shim")
dofile("./spec.lua")
return finish(LIBRARY_NAME)
