local x = 1
if x then
    print("one")
else else
end
