// grix.new and grix.datablock with the declaration, the property names and
// the values taken from the input, in the running library.
//
// Input: the first byte picks new or datablock (its low bit); the rest is
// lines: the declaration, then "name=value" properties (NUL bytes in values
// become "0": a TS text ends at NUL).
// Invariants:
// - a declaration outside the four forms ('class', 'class name',
//   'class :inherit', 'class name:inherit', identifiers of letters, digits
//   and "_", a name not starting with a digit) raises the declaration error, and a property name that is no
//   identifier the name error; the C++ model below says which;
// - else the call gives a proxy, or raises "failed to create object" (a
//   class the host does not know, a parent that does not exist);
// - a proxy's object has the class and the name given, and each property
//   given is a field of exactly the given bytes; without a parent no field
//   beyond those is set;
// - nothing else happens in TS: the call adds one object or none, and no
//   global variable, function or package.
#include "engine/simobject.h"
#include "lua_harness.h"

namespace {

bool ident(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// An object's name may not start with a digit: TS would read it as a number.
bool objectName(std::string_view s) { return ident(s) && !(s[0] >= '0' && s[0] <= '9'); }

// declOk(text) -> whether the declaration is one of the four forms
int declOk(lua_State* L) {
    size_t n = 0;
    const char* p = luaL_checklstring(L, 1, &n);
    std::string_view s(p, n);
    bool ok;
    size_t sp = s.find(' ');
    if (sp == std::string_view::npos) {
        ok = ident(s);
    } else {
        std::string_view cls = s.substr(0, sp), rest = s.substr(sp + 1);
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            ok = ident(cls) && objectName(rest);
        else
            ok = ident(cls) && (colon == 0 || objectName(rest.substr(0, colon))) && ident(rest.substr(colon + 1));
    }
    lua_pushboolean(L, ok);
    return 1;
}

int identOk(lua_State* L) {
    size_t n = 0;
    const char* p = luaL_checklstring(L, 1, &n);
    lua_pushboolean(L, ident(std::string_view(p, n)));
    return 1;
}

// world() -> set globals, function entries, packages, live objects
int world(lua_State* L) {
    lua_Integer vars = 0, funcs = 0;
    for (const auto& [name, v] : grix::sim::gGlobalVars.vars) vars += v->set ? 1 : 0;
    for (grix::ts::Namespace* ns : grix::ts::interp().allNamespaces())
        for (const auto& [name, slot] : ns->funcs)
            funcs += (slot.base ? 1 : 0) + static_cast<lua_Integer>(slot.packaged.size());
    lua_pushinteger(L, vars);
    lua_pushinteger(L, funcs);
    lua_pushinteger(L, static_cast<lua_Integer>(grix::sim::objects().liveObjects().size()));
    return 3;
}

// object(id) -> class name, name, {lower-cased dynamic field = value}
int object(lua_State* L) {
    grix::sim::SimObject* o = grix::sim::objects().find(luaL_checkstring(L, 1));
    if (!o) return 0;
    lua_pushstring(L, o->className());
    lua_pushlstring(L, o->nameText().data(), o->nameText().size());
    lua_newtable(L);
    for (const auto& [name, value] : o->dynamicFields()) {
        std::string key(name);
        for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        lua_pushlstring(L, key.data(), key.size());
        lua_pushstring(L, value.c_str());
        lua_rawset(L, -3);
    }
    return 3;
}

int push(lua_State* L) {
    lua_pushcfunction(L, declOk);
    lua_pushcfunction(L, identOk);
    lua_pushcfunction(L, world);
    lua_pushcfunction(L, object);
    return 4;
}

const char kCheck[] = R"lua(
local declOk, identOk, world, object = ...
local find, sub, lower, byte, gsub, gmatch = string.find, string.sub, string.lower, string.byte, string.gsub,
    string.gmatch
local declError = "grix.new/datablock: invalid decl '"
local nameError = "grix.new/datablock: invalid property name '"
local failed = "grix.new/datablock: failed to create object"

local function has(msg, text)
    return type(msg) == "string" and find(msg, text, 1, true) ~= nil
end

-- An object for declarations that copy from it.
ts.eval('new ScriptObject(FuzzParent){ inherited = "from parent"; };')

return function(input)
    if #input == 0 or #input > 1024 then
        return nil
    end
    local maker = byte(input) % 2 == 0 and grix.new or grix.datablock
    local lines = {}
    for line in gmatch(sub(input, 2) .. "\n", "([^\n]*)\n") do
        lines[#lines + 1] = line
    end
    local decl = lines[1]
    local props, given, badName = {}, {}, false
    for i = 2, #lines do
        local k, v = lines[i], ""
        local eq = find(k, "=", 1, true)
        if eq then
            k, v = sub(k, 1, eq - 1), gsub(sub(k, eq + 1), "%z", "0")
        end
        -- TS field names ignore case: the first spelling decides.
        if given[lower(k)] == nil then
            given[lower(k)] = v
            props[k] = v
            badName = badName or not identOk(k)
        end
    end
    local vars, funcs, objs = world()
    local ok, obj = pcall(maker, decl, props)
    local vars2, funcs2, objs2 = world()
    if vars2 ~= vars or funcs2 ~= funcs then
        return "TS gained " .. (vars2 - vars) .. " globals and " .. (funcs2 - funcs) .. " functions"
    end
    if not declOk(decl) then
        if ok or not has(obj, declError) then
            return "an invalid declaration gave " .. tostring(obj)
        end
        return objs2 ~= objs and "an invalid declaration made an object" or nil
    elseif badName then
        if ok or not has(obj, nameError) then
            return "an invalid property name gave " .. tostring(obj)
        end
        return objs2 ~= objs and "an invalid property name made an object" or nil
    elseif not ok then
        if not has(obj, failed) then
            return "another error: " .. tostring(obj)
        end
        return objs2 ~= objs and "a failed creation left an object" or nil
    end
    if objs2 ~= objs + 1 then
        return "the call made " .. (objs2 - objs) .. " objects"
    end
    local id = obj:getId()
    local class, name, fields = object(tostring(id))
    local wantClass = decl
    local wantName, parent = "", nil
    local sp = find(decl, " ", 1, true)
    if sp then
        wantClass = sub(decl, 1, sp - 1)
        local rest = sub(decl, sp + 1)
        local colon = find(rest, ":", 1, true)
        wantName = colon and sub(rest, 1, colon - 1) or rest
        parent = colon and sub(rest, colon + 1) or nil
    end
    local err
    if class == nil then
        err = "the proxy's object is gone"
    elseif lower(class) ~= lower(wantClass) then
        err = "class " .. class .. ", declared " .. wantClass
    elseif name ~= wantName then
        err = "name '" .. name .. "', declared '" .. wantName .. "'"
    else
        for k, v in next, given do
            -- Engine fields of the class are not dynamic; their reading is the class's.
            if fields[k] ~= nil and fields[k] ~= v then
                err = "field " .. k .. " is '" .. fields[k] .. "', given '" .. v .. "'"
                break
            end
        end
        if not err and parent == nil then
            for k in next, fields do
                if given[k] == nil then
                    err = "field " .. k .. " was not given"
                    break
                end
            end
        end
    end
    ts.callobj(tostring(id), "delete")
    return err
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, push, data, size);
}
