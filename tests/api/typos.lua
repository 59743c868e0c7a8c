-- Each line below has one typo of a library name, or a name the sandbox of
-- Vesk takes away; tests/api/luacheck.cmake expects luacheck to name each.
grix.tlak("hello")
local parts = ("a b"):split(" ") .. string.splt("a b", " ")
print(table.tostrng(parts))
local v = vectr({1, 2, 3})
print(math.clampp(v.x, 0, 1))
ts.cal("echo", "x")
os.execute("true")
