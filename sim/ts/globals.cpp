// Global variables, those bound to a plug-in's storage included.
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "interp_impl.h"

namespace grix::sim {

ts::Dictionary gGlobalVars;

}  // namespace grix::sim

namespace grix::ts {

// Finds or creates the global. The map owns each Variable through a pointer, so growth does not
// move it and addresses cached in the syntax tree stay good.
Variable* Interp::variable(Name name) {
    auto& vars = sim::gGlobalVars.vars;
    auto it = vars.find(name);
    if (it != vars.end()) return it->second.get();
    auto v = std::make_unique<Variable>();
    v->name = name;
    Variable* p = v.get();
    vars.emplace(name, std::move(v));
    return p;
}

// Drops one leading '$', so hosts may write `$x` or `x`.
static std::string_view stripSigil(std::string_view n) {
    if (!n.empty() && n[0] == '$') n.remove_prefix(1);
    return n;
}

// Uses lookup() and find() so that asking for an unknown global neither interns its name nor
// creates an entry.
Value Interp::getGlobal(std::string_view name) {
    Name n = strings().lookup(stripSigil(name));
    if (!n) return Value();
    auto it = sim::gGlobalVars.vars.find(n);
    return it == sim::gGlobalVars.vars.end() ? Value() : readVar(*it->second);
}

void Interp::setGlobal(std::string_view name, const Value& v) { writeVar(*variable(intern(stripSigil(name))), v); }

// For a bound variable the native storage is the truth, so what the plug-in wrote there directly
// is seen. A null text pointer reads as empty text.
Value Interp::readVar(const Variable& v) {
    switch (v.boundType) {
        case 10: {
            const char* const* p = static_cast<const char* const*>(v.storage);
            return Value(*p ? *p : "");
        }
        case 4: return Value(static_cast<double>(*static_cast<const int32_t*>(v.storage)));
        case 8: return Value(static_cast<double>(*static_cast<const float*>(v.storage)));
        case 6: return Value(*static_cast<const bool*>(v.storage) ? 1 : 0);
        default: return v.set ? v.value : Value();
    }
}

void Interp::writeVar(Variable& v, const Value& val) {
    switch (v.boundType) {
        case 10:
            // The text is copied first, because the plug-in's pointer needs characters that
            // outlive `val`. That pointer holds until the next write.
            v.boundText = val.str();
            *static_cast<const char**>(v.storage) = v.boundText.c_str();
            break;
        case 4: *static_cast<int32_t*>(v.storage) = toInt32(val.num()); break;
        case 8: *static_cast<float*>(v.storage) = static_cast<float>(val.num()); break;
        case 6: *static_cast<bool*>(v.storage) = val.truth(); break;
        default: break;
    }
    v.value = val;
    v.set = true;
}
}  // namespace grix::ts
