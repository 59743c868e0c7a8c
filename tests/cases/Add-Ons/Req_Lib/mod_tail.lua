-- Ends in a tail call: this chunk's frame is gone while io.readfile runs.
return io.readfile("./data.txt")
