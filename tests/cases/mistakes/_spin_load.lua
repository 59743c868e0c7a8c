-- expect: Executing mistakes/_spin_load.lua
print("loading forever")
-- expect: loading forever
while true do end
