return "q.a", require("q.b")
