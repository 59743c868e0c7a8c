-- Rows of labelled cases printed by one loop, and an error that quotes its
-- own line.
local echo = _vesk_ts.echo
local rows = {
    {"one", 1},
    {"two", 2},
    {"three", 3},
}
for _, row in ipairs(rows) do
    echo(row[1] .. ": " .. row[2])
end
local _, err = pcall(function()
    error("at")
end)
echo(err)
