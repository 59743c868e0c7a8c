// Namespaces, their function entries and the lookup cache, and packages.
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "interp_impl.h"

namespace grix::sim {

// This counter and the allocator below are process-wide, not per interpreter. Each namespace keeps
// the counter and the allocator generation it last saw in cacheSeq and cacheGen.
uint32_t gCacheSequence = 1;
namespace {
DataChunker gChunker;
}
DataChunker* gCacheAllocator = &gChunker;

}  // namespace grix::sim

namespace grix::ts {

// ------------------------------------------------------------------ functions

Namespace* Interp::findNamespace(Name name) const {
    // Never creates: an unknown name gives nullptr, unlike namespaceFor().
    auto it = namespaces_.find(name);
    return it == namespaces_.end() ? nullptr : it->second.get();
}

// The pointers stay owned by namespaces_. Handles made by packageNamespace() live in
// packageHandles_ and are not listed.
std::vector<Namespace*> Interp::allNamespaces() const {
    std::vector<Namespace*> out;
    out.reserve(namespaces_.size());
    for (auto& [name, ns] : namespaces_) out.push_back(ns.get());
    return out;
}

// Finds or creates. The map holds unique_ptrs, so the returned pointer stays valid when later
// insertions rearrange the map.
Namespace* Interp::namespaceFor(Name name) {
    auto it = namespaces_.find(name);
    if (it != namespaces_.end()) return it->second.get();
    auto ns = std::make_unique<Namespace>();
    ns->name = name;
    Namespace* p = ns.get();
    namespaces_.emplace(name, std::move(ns));
    return p;
}

// Touches only shared state; no namespace is visited here. A new definition or a change to the
// package stack can alter what effective() picks, which an already cached result would not show.
void Interp::invalidateCache() {
    ++sim::gCacheSequence;
    sim::gCacheAllocator->freeBlocks();
}

// The most recently activated package that defines the function wins. With A then B active and
// both defining it, B's entry is returned; with neither active, the base is. The base may be
// nullptr when only inactive packages define the function.
FuncEntry* Interp::effective(Namespace::Slot& s) const {
    if (!s.packaged.empty()) {
        for (auto it = active_.rbegin(); it != active_.rend(); ++it)
            for (auto& [pkg, e] : s.packaged)
                if (pkg == *it) return e;
    }
    return s.base;
}

// Looks in ns alone, not in its parents, and on a cache miss asks effective() which definition
// counts.
FuncEntry* Interp::lookup(Namespace* ns, Name fn) {
    if (ns->cacheSeq != sim::gCacheSequence && ns->cacheGen != sim::gCacheAllocator->generation) {
        ns->cache.clear();
        ns->cacheSeq = sim::gCacheSequence;
        ns->cacheGen = sim::gCacheAllocator->generation;
    }
    auto it = ns->cache.find(fn);
    if (it != ns->cache.end()) return it->second;
    auto f = ns->funcs.find(fn);
    FuncEntry* e = f == ns->funcs.end() ? nullptr : effective(f->second);
    // A miss is stored too, as nullptr, so repeated failed lookups along a chain stop at the
    // cache.
    ns->cache.emplace(fn, e);
    return e;
}

// The nearest namespace wins. The guard ends the walk after kMaxChain levels, so a loop among
// parents gives nullptr instead of hanging.
FuncEntry* Interp::lookupChain(Namespace* ns, Name fn) {
    int guard = 0;
    for (Namespace* p = ns; p && guard < kMaxChain; p = p->parent, ++guard)
        if (FuncEntry* e = lookup(p, fn)) return e;
    return nullptr;
}

// An engine method called as Ns::name(%obj) runs on %obj's C++ object, so
// the object must be of the class that defines it.
bool Interp::hasNamespace(SimObject* obj, Namespace* ns) {
    Namespace* chain[kMaxChain];
    // Matching is by pointer, which works because namespaces_ holds one Namespace per name.
    int n = objects_->namespaceChain(*this, obj, chain, kMaxChain);
    for (int i = 0; i < n; ++i)
        if (chain[i] == ns) return true;
    return false;
}

// The order comes from the object's own chain, so the first namespace in it that has the function
// overrides later ones.
FuncEntry* Interp::findMethod(SimObject* obj, Name fn) {
    Namespace* chain[kMaxChain];
    int n = objects_->namespaceChain(*this, obj, chain, kMaxChain);
    for (int i = 0; i < n; ++i)
        if (FuncEntry* e = lookup(chain[i], fn)) return e;
    return nullptr;
}

// Being const, this cannot call lookup() and reads funcs directly. A slot alone proves nothing: a
// function defined only by an inactive package has a slot but no effective entry, so the answer is
// false.
bool Interp::isFunction(std::string_view name) const {
    Name n = strings().lookup(name);
    if (!n) return false;
    auto f = global_->funcs.find(n);
    return f != global_->funcs.end() && effective(f->second) != nullptr;
}

bool Interp::isMethod(std::string_view ns, std::string_view name) const {
    Name nsName = strings().lookup(ns);
    Name n = strings().lookup(name);
    if (!nsName || !n) return false;
    // Inherited methods count. A slot without an effective entry does not end the walk, so a
    // parent may still supply the method.
    for (Namespace* p = findNamespace(nsName); p; p = p->parent) {
        auto f = p->funcs.find(n);
        if (f != p->funcs.end() && effective(f->second)) return true;
    }
    return false;
}

void Interp::defineNative(std::string_view ns, std::string_view name, NativeFn fn, int minArgs, int maxArgs,
                          const char* usage) {
    Namespace* n = ns.empty() ? global_ : namespaceFor(intern(ns));
    auto* e = new FuncEntry;
    e->rec.owner = e;
    e->rec.kind = sim::kEntryEngine;
    e->rec.usage = usage;
    e->ns = n;
    e->name = intern(name);
    e->native = fn;
    e->minArgs = minArgs;
    e->maxArgs = maxArgs;
    e->usage = usage;
    // Only the base definition is replaced; package overrides in the slot stay and still win while
    // their package is active.
    Namespace::Slot& s = n->funcs[e->name];
    if (s.base) releaseEntry(s.base);
    s.base = e;
    invalidateCache();
}

FuncEntry* Interp::createLocalEntry(Namespace* ns, Name name) {
    if (!ns) ns = global_;
    // Must be read before ns is redirected: a handle from packageNamespace() carries the package,
    // while the functions live in its target.
    Package* pkg = ns->package;
    if (ns->target) ns = ns->target;
    auto* e = new FuncEntry;
    e->rec.owner = e;
    e->rec.kind = sim::kEntryVoid;
    e->rec.usage = "";
    e->ns = ns;
    e->name = name;
    e->pkg = pkg;
    Namespace::Slot& s = ns->funcs[name];
    if (pkg) {
        for (auto& [p, old] : s.packaged) {
            if (p != pkg) continue;
            // pkg->defs holds the same raw pointer as the slot, so both are switched to the new
            // entry; otherwise defs would keep one that releaseEntry() may have deleted.
            auto d = std::find(pkg->defs.begin(), pkg->defs.end(), old);
            if (d != pkg->defs.end()) *d = e;
            releaseEntry(old);
            old = e;
            return e;
        }
        s.packaged.emplace_back(pkg, e);
        pkg->defs.push_back(e);
        return e;
    }
    if (s.base) releaseEntry(s.base);
    s.base = e;
    return e;
}

// Returns a handle: a Namespace that names a target and a package, so that createLocalEntry()
// files the entry as that package's override. There is one handle per target and package pair,
// reused on later calls.
Namespace* Interp::packageNamespace(Name ns, Name package) {
    Namespace* target = namespaceFor(ns);
    auto& slot = packages_[package];
    // Naming a package creates it but does not activate it.
    if (!slot) {
        slot = std::make_unique<Package>();
        slot->name = package;
    }
    for (auto& h : packageHandles_)
        if (h->target == target && h->package == slot.get()) return h.get();
    auto h = std::make_unique<Namespace>();
    h->name = ns;
    h->package = slot.get();
    h->target = target;
    packageHandles_.push_back(std::move(h));
    return packageHandles_.back().get();
}

// An entry with calls in progress is only marked dead, because frames on the stack may still point
// to it; an idle one is freed at once.
void Interp::releaseEntry(FuncEntry* e) {
    if (e->running > 0) e->dead = true;
    else delete e;
}

void Interp::defineFunction(FunctionStmt* f, Package* pkg) {
    Namespace* ns = f->ns ? namespaceFor(f->ns) : global_;
    auto* e = new FuncEntry;
    e->rec.owner = e;
    e->rec.kind = sim::kEntryScript;
    e->rec.usage = "";
    e->ns = ns;
    e->name = f->name;
    e->pkg = pkg;
    e->fn = f;
    // Needs a running frame whose program is set; Frame::program starts as nullptr.
    e->program = *frame_->program;
    Namespace::Slot& s = ns->funcs[f->name];
    // A package's version sits beside the base, which is left untouched and can become effective
    // again once the package is inactive.
    if (pkg) {
        bool replaced = false;
        for (auto& [p, old] : s.packaged) {
            if (p == pkg) {
                auto d = std::find(pkg->defs.begin(), pkg->defs.end(), old);
                if (d != pkg->defs.end()) *d = e;
                releaseEntry(old);
                old = e;
                replaced = true;
            }
        }
        if (!replaced) {
            s.packaged.emplace_back(pkg, e);
            pkg->defs.push_back(e);
        }
    } else {
        if (s.base) releaseEntry(s.base);
        s.base = e;
    }
    invalidateCache();
}

// ------------------------------------------------------------------ packages

bool Interp::isPackage(std::string_view name) const {
    // True for a known package whether or not it is active.
    Name n = strings().lookup(name);
    return n && packages_.count(n);
}

void Interp::activatePackage(std::string_view name) {
    Name n = strings().lookup(name);
    auto it = n ? packages_.find(n) : packages_.end();
    if (it == packages_.end()) return;
    Package* p = it->second.get();
    // Activating again does not move a package to the top: with A then B active, activating A
    // leaves B's functions in front.
    if (std::find(active_.begin(), active_.end(), p) != active_.end()) return;
    active_.push_back(p);
    invalidateCache();
}

void Interp::deactivatePackage(std::string_view name) {
    Name n = strings().lookup(name);
    auto it = n ? packages_.find(n) : packages_.end();
    if (it == packages_.end()) return;
    auto pos = std::find(active_.begin(), active_.end(), it->second.get());
    if (pos == active_.end()) return;
    // The package and every one activated after it go, newest first.
    while (active_.end() != pos) active_.pop_back();
    invalidateCache();
}

// Index 0 is the package activated longest ago; the last index has the highest priority in
// effective(). An index out of range gives an empty string.
std::string Interp::activePackage(int index) const {
    if (index < 0 || index >= numActivePackages()) return "";
    return active_[static_cast<size_t>(index)]->name;
}
}  // namespace grix::ts
