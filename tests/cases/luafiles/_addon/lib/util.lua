print("util runs from " .. debug.getfilename(1))
return {name = "util"}
