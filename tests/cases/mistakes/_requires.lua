local m = require("mistakes.lib.broken")
