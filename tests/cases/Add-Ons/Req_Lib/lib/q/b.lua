return "q.b in " .. debug.getfilename(1)
