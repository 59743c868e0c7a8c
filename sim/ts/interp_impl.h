// What the interpreter's stage files share: call frames, argument vectors
// and the bound on namespace chains. Not for use outside sim/ts/.
#pragma once

#include <memory>
#include <unordered_map>

#include "interp.h"

namespace grix::ts {

constexpr int kInlineArgs = 8;
// Longest namespace chain followed, parents and an object's namespaces alike.
constexpr int kMaxChain = 64;

// Argument vectors: a few inline, more on the heap.
class ArgBuf {
public:
    explicit ArgBuf(size_t n) : n_(n) {
        if (n > kInlineArgs) heap_.reset(new Value[n]);
    }
    Value* data() { return heap_ ? heap_.get() : inline_; }
    size_t size() const { return n_; }

private:
    Value inline_[kInlineArgs];
    std::unique_ptr<Value[]> heap_;
    size_t n_;
};

struct Interp::Frame {
    Frame* prev = nullptr;
    const Scope* scope = nullptr;
    Value* slots = nullptr;
    std::unordered_map<Name, Value>* dyn = nullptr;
    FuncEntry* entry = nullptr;  // nullptr at top level
    const std::shared_ptr<Program>* program = nullptr;
    const Value* argv = nullptr;
    int argc = 0;
    int callerLine = 0;  // the line of the frame below while this one runs
    Value ret;
    ~Frame() { delete dyn; }
};

}  // namespace grix::ts
