// What the game's engine does for its script layer's game: connections come
// and go (the sim's test drivers simAddClient and the rest stand for the
// network), commands travel to a client (commandToClient prints what the
// client receives), and a shape's damage reaches its datablock's callbacks.
// The game itself, its messages and callbacks, is TS: sim/scripts/base/server/.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;
using ts::Value;

Name field(const char* name) { return ts::intern(name); }

SimObject* clientArg(Interp& in, const Value& v, const char* fn) {
    SimObject* o = in.findObject(v);
    static const ClassRep* kConnection = findClass("GameConnection");
    if (o && o->cls()->isA(kConnection)) return o;
    in.runtimeError(std::string(fn) + ": '" + v.str() + "' is not a client.");
    return nullptr;
}

// ---------------------------------------------------------------- connections

// A client joins: the engine makes its connection, puts it in ClientGroup and
// hands the name to the script's onConnect, which starts the game for it.
Value fnSimAddClient(Interp& in, SimObject*, const Args& a) {
    SimObject* c = instantiate("GameConnection");
    objects().registerObject(c);
    if (SimObject* g = objects().byName("ClientGroup"); g && g->asSet()) g->asSet()->add(c);
    Value id(static_cast<double>(c->id()));
    in.callback(c, "onConnect", {a[0]});
    return id;
}

// A client leaves: the script's onDrop, then the engine deletes the connection.
Value fnSimRemoveClient(Interp& in, SimObject*, const Args& a) {
    SimObject* c = clientArg(in, a[0], "simRemoveClient");
    if (!c) return Value();
    in.callback(c, "onDrop", {Value(a.size() > 1 ? a[1].str() : std::string("Disconnected"))});
    if (!c->deleted()) objects().deleteObject(c);
    return Value();
}

// A command a client sends arrives as serverCmd<command>(%client, args...).
Value sendCommand(Interp& in, const Value& client, const std::string& command, const Value* args, int n,
                  const char* fn) {
    SimObject* c = clientArg(in, client, fn);
    if (!c) return Value();
    std::vector<Value> argv;
    argv.emplace_back(static_cast<double>(c->id()));
    argv.insert(argv.end(), args, args + n);
    return in.call("serverCmd" + command, argv);
}

Value fnSimClientCommand(Interp& in, SimObject*, const Args& a) {
    return sendCommand(in, a[0], a[1].str(), a.data() + 2, a.size() - 2, "simClientCommand");
}

Value fnSimClientChat(Interp& in, SimObject*, const Args& a) {
    return sendCommand(in, a[0], "MessageSent", a.data() + 1, 1, "simClientChat");
}

// What the client would receive, on the console: `-> Name: Command("a", "b")`,
// trailing empty arguments left out.
Value fnCommandToClient(Interp& in, SimObject*, const Args& a) {
    SimObject* c = clientArg(in, a[0], "commandToClient");
    if (!c) return Value();
    int n = a.size();
    while (n > 2 && a[n - 1].empty()) --n;
    std::string line = "-> " + c->getField(field("name")).str() + ": " + a[1].str() + "(";
    for (int i = 2; i < n; ++i) line += (i > 2 ? ", \"" : "\"") + a[i].str() + "\"";
    in.print(line + ")");
    return Value();
}

// ---------------------------------------------------------------- GameBase and ShapeBase

SimObject* datablockOf(Interp& in, SimObject* o) {
    SimObject* db = in.findObject(o->getField(field("datablock")));
    return db && db->isDatablock() ? db : nullptr;
}

double maxDamageOf(Interp& in, SimObject* o) {
    SimObject* db = datablockOf(in, o);
    return db ? db->getField(field("maxDamage")).num() : 0;
}

bool isDead(Interp& in, SimObject* o) {
    double max = maxDamageOf(in, o);
    return max > 0 && o->getField(field("damageLevel")).num() >= max;
}

// Damage is kept between 0 and the datablock's maxDamage; reaching it
// disables the shape, once: the datablock hears onDamage and then onDisabled.
void setDamage(Interp& in, SimObject* o, double level) {
    double max = maxDamageOf(in, o);
    double old = o->getField(field("damageLevel")).num();
    level = std::max(0.0, max > 0 ? std::min(level, max) : level);
    if (level == old) return;
    bool wasDead = isDead(in, o);
    o->setField(field("damageLevel"), Value(level));
    SimObject* db = datablockOf(in, o);
    if (!db) return;
    Value self(static_cast<double>(o->id()));
    in.callback(db, "onDamage", {self, Value(level - old)});
    if (!wasDead && isDead(in, o) && !o->deleted()) in.callback(db, "onDisabled", {self, Value("Enabled")});
}

Value mGetDataBlock(Interp& in, SimObject* o, const Args&) {
    SimObject* db = datablockOf(in, o);
    return Value(db ? static_cast<double>(db->id()) : 0.0);
}

Value mSetDataBlock(Interp& in, SimObject* o, const Args& a) {
    SimObject* db = in.findObject(a[0]);
    if (!db || !db->isDatablock()) {
        in.runtimeError("setDataBlock: '" + a[0].str() + "' is not a datablock.");
        return Value(0.0);
    }
    o->setField(field("datablock"), Value(static_cast<double>(db->id())));
    return Value(1.0);
}

Value mGetDamageLevel(Interp&, SimObject* o, const Args&) { return Value(o->getField(field("damageLevel")).num()); }

Value mSetDamageLevel(Interp& in, SimObject* o, const Args& a) {
    setDamage(in, o, a[0].num());
    return Value();
}

Value mApplyDamage(Interp& in, SimObject* o, const Args& a) {
    setDamage(in, o, o->getField(field("damageLevel")).num() + a[0].num());
    return Value();
}

Value mGetDamagePercent(Interp& in, SimObject* o, const Args&) {
    double max = maxDamageOf(in, o);
    return Value(max > 0 ? o->getField(field("damageLevel")).num() / max : 0.0);
}

Value mGetState(Interp& in, SimObject* o, const Args&) { return Value(isDead(in, o) ? "Dead" : "Move"); }

const ts::NativeDef kGlobal[] = {
    {"simAddClient", fnSimAddClient, 1, 1, "simAddClient(name)"},
    {"simRemoveClient", fnSimRemoveClient, 1, 2, "simRemoveClient(client, reason)"},
    {"simClientCommand", fnSimClientCommand, 2, 22, "simClientCommand(client, command, args...)"},
    {"simClientChat", fnSimClientChat, 2, 2, "simClientChat(client, text)"},
    {"commandToClient", fnCommandToClient, 2, 22, "commandToClient(client, command, args...)"},
};

const ts::NativeDef kGameBase[] = {
    {"getDataBlock", mGetDataBlock, 0, 0, "obj.getDataBlock()"},
    {"setDataBlock", mSetDataBlock, 1, 1, "obj.setDataBlock(datablock)"},
};

const ts::NativeDef kShapeBase[] = {
    {"getDamageLevel", mGetDamageLevel, 0, 0, "obj.getDamageLevel()"},
    {"setDamageLevel", mSetDamageLevel, 1, 1, "obj.setDamageLevel(level)"},
    {"applyDamage", mApplyDamage, 1, 1, "obj.applyDamage(amount)"},
    {"getDamagePercent", mGetDamagePercent, 0, 0, "obj.getDamagePercent()"},
    {"getState", mGetState, 0, 0, "obj.getState()"},
};

}  // namespace

void registerGameBuiltins(Interp& in) {
    in.defineNatives("", kGlobal);
    in.defineNatives("GameBase", kGameBase);
    in.defineNatives("ShapeBase", kShapeBase);
}

}  // namespace grix::sim
