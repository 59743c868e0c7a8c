-- Rows of labelled cases printed by one loop, and a line that quotes a
-- position in this file.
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
echo("demo/_fixture.lua:" .. err:match(":(%d+): at$"))
