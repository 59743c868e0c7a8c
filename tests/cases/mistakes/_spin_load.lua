print("loading forever")
while true do end
