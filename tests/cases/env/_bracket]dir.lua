function bracket_file() return tostring(debug.getfilename(1)) end
