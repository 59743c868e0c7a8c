-- Does this Lua visit table keys twice in a `for ... in next, t` loop once
-- the loop's bytecode has been despecialised under compiled code? Run by the
-- case env/jit_walk inside the library, whose state has LuaJIT's compiler
-- off; on its own it checks a runtime:
--
--   luajit tests/cases/env/_jit_walk.lua      (exit status 1: the fault)
--
-- How: a loop spelled `for k, v in next, t` is specialised (ISNEXT/ITERN) and
-- keeps a hidden traversal index in its control slot. When the runtime gives
-- that up for a loop (its generator was not `next` once, or the compiler
-- blacklisted the loop, as in the fuzz runs), the bytecode goes back to a plain
-- call of the generator, which keeps the last key in that slot. Traces compiled
-- before still run the specialised form: a side trace that returns from the
-- recursive call into the caller's loop reads the slot as an index without a
-- type check. The key 1 reads as index 0, the traversal starts again, and every
-- level of the recursion walks its first child twice.

-- The walker is compiled afresh for each depth, so that each starts with no
-- traces: which depths show the fault depends on how the compiler unrolls.
local walker_source = [[
local real_next, limit = ...
local calls = 0
local function walk(a, gen)
    calls = calls + 1
    if calls > limit then
        error("more than " .. limit .. " calls", 0)
    end
    do
        local next = gen -- the name keeps the loop specialised
        for _, v in next, a do
            if type(v) == "table" then
                walk(v, gen)
            end
        end
    end
    for _ in next, a do
    end
    return true
end
return function(t, gen)
    calls = 0
    local ok, err = pcall(walk, t, gen)
    return ok and calls or err
end
]]

-- Levels of {child, {}}: a chain of depth d has 2d - 1 tables.
local function chain(depth)
    local root = {}
    local t = root
    for _ = 2, depth do
        local c = {}
        t[1], t[2] = c, {}
        t = c
    end
    return root
end

local real_next = next
-- A generator that is not `next` despecialises the first loop for good.
local other = function(t, k)
    return real_next(t, k)
end
local faults = 0
for depth = 3, 16 do
    local run = assert(loadstring(walker_source, "=walker"))(real_next, 1e5)
    -- Warm-up with the real `next`: the root trace at the second loop and its
    -- side traces into the caller's first loop get compiled.
    for _ = 1, 300 do
        run(chain(depth), real_next)
    end
    local got, want = run(chain(depth), other), 2 * depth - 1
    if got ~= want then
        faults = faults + 1
        print(("depth %d: %s calls, want %d"):format(depth, tostring(got), want))
    end
end
print((faults == 0 and "ok" or "FAULT") .. ": " .. faults .. " of 14 depths walked wrong")
-- Only a standalone runtime has `arg`; inside the library exit would end the host.
if arg then
    print(jit and (jit.version .. ", compiler " .. (jit.status() and "on" or "off")) or _VERSION)
    os.exit(faults == 0 and 0 or 1)
end
