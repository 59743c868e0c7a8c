return {name = "pl.compat from " .. debug.getfilename(1)}
