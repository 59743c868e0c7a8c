-- expect: Executing mistakes/_requires.lua
local m = require("mistakes.lib.broken")
-- expect: Executing mistakes/lib/broken.lua
