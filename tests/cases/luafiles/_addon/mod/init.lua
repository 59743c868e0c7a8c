print("mod runs from " .. debug.getfilename(1))
return "first", "second"
