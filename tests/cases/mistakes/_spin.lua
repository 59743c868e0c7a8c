-- Handlers that never end.
grix.serverCmd("Spin", function(client)
    local n = 0
    while true do n = n + 1 end
end)
grix.serverCmd("SpinCaught", function(client)
    while true do pcall(function() while true do end end) end
end)
function spin_plain()
    while true do end
end
grix.schedule(10, function()
    local t = {}
    while true do end
end)
function spin_coroutine()
    local co = coroutine.create(function() while true do end end)
    local ok = coroutine.resume(co)
    return ok
end
