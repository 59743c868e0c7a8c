-- Dead references in the repository's text: every relative link of a
-- Markdown page (and its #anchor, against the target's headings) and every
-- docs/<page>.md named in a source file must exist.
--   lua links.lua ROOT LIST   (LIST: the files to read, one a line, relative to ROOT)
local root = assert(arg[1], "usage: links.lua ROOT LIST")
local files = {}
local list = assert(arg[2], "usage: links.lua ROOT LIST")
for name in assert(io.open(list)):lines() do
    if name ~= "" then files[#files + 1] = name end
end

local function read(path)
    local f = io.open(root .. "/" .. path, "rb")
    if not f then return nil end
    local text = f:read("*a")
    f:close()
    return text
end

local function normalize(path)
    local parts = {}
    for part in path:gmatch("[^/]+") do
        if part == ".." then
            if #parts == 0 or parts[#parts] == ".." then parts[#parts + 1] = part
            else parts[#parts] = nil end
        elseif part ~= "." then
            parts[#parts + 1] = part
        end
    end
    return table.concat(parts, "/")
end

-- Lines outside fenced code, with inline code taken out.
local function prose(text)
    local lines, fenced = {}, false
    for line in (text .. "\n"):gmatch("([^\n]*)\n") do
        if line:match("^%s*```") or line:match("^%s*~~~") then
            fenced = not fenced
        elseif not fenced then
            lines[#lines + 1] = line:gsub("`[^`]*`", "")
        else
            lines[#lines + 1] = ""
        end
    end
    return lines
end

local anchorsOf = {}
local function anchors(path)
    if anchorsOf[path] then return anchorsOf[path] end
    local set, seen = {}, {}
    for _, line in ipairs(prose(read(path) or "")) do
        local heading = line:match("^#+%s+(.-)%s*$")
        if heading then
            local slug = heading:lower():gsub("[^%w%s_%-\128-\255]", ""):gsub("%s", "-")
            local n = seen[slug]
            seen[slug] = (n or 0) + 1
            set[n and (slug .. "-" .. n) or slug] = true
        end
    end
    anchorsOf[path] = set
    return set
end

local function exists(path)
    if path == "" then return true end
    local f = io.open(root .. "/" .. path, "rb")
    if f then f:close() return true end
    -- a folder: io.open refuses one on some systems
    local ok = os.rename(root .. "/" .. path, root .. "/" .. path)
    return ok == true
end

local faults = {}
local function fault(file, lineNo, what)
    faults[#faults + 1] = ("%s:%d: %s"):format(file, lineNo, what)
end

for _, file in ipairs(files) do
    local text = read(file)
    if not text then
        fault(file, 0, "cannot be read")
    else
        local dir = file:match("^(.*)/[^/]*$") or ""
        if file:match("%.md$") then
            for lineNo, line in ipairs(prose(text)) do
                for target in line:gmatch("%]%(([^)%s]+)%)") do
                    if not target:match("^%a[%w+.-]*:") then
                        local path, anchor = target:match("^([^#]*)#?(.*)$")
                        local resolved = path == "" and file or normalize((dir ~= "" and dir .. "/" or "") .. path)
                        if not exists(resolved) then
                            fault(file, lineNo, "link to a missing " .. target)
                        elseif anchor ~= "" and resolved:match("%.md$") and not anchors(resolved)[anchor] then
                            fault(file, lineNo, "link to a missing heading " .. target)
                        end
                    end
                end
            end
        end
        local lineNo = 0
        for line in (text .. "\n"):gmatch("([^\n]*)\n") do
            lineNo = lineNo + 1
            for start, page in line:gmatch("()(docs/[%w_/%.%-]+%.md)") do
                local before = start > 1 and line:sub(start - 1, start - 1) or ""
                if not before:match("[%w_.%-]") and not exists(page) then
                    fault(file, lineNo, "names a missing " .. page)
                end
            end
        end
    end
end

for _, line in ipairs(faults) do io.stderr:write(line, "\n") end
if #faults > 0 then
    io.stderr:write(#faults, " dead reference(s)\n")
    os.exit(1)
end
print(("%d files, no dead reference"):format(#files))
