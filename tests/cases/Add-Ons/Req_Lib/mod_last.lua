return select(3, io.open("./data.txt"))
