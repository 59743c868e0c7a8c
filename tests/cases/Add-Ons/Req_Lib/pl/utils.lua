local compat = require("pl.compat")
return {name = "pl.utils from " .. debug.getfilename(1), compat = compat}
