return "q/init.lua", require("q.b")
