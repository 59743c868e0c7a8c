// Objects and groups beyond what a script case can show: deleting a nesting
// of groups far deeper than the machine stack could hold as a recursion.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace {

using grix::sim::SimObject;

class SimObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // One engine per process, whoever starts it.
        if (!grix::sim::findClass("SimObject")) grix::sim::startEngine();
        auto& in = grix::ts::interp();
        saved_ = in.output;
        in.output = [this](std::string_view line) { lines_.emplace_back(line); };
    }
    void TearDown() override { grix::ts::interp().output = saved_; }

    std::vector<std::string> lines_;
    std::function<void(std::string_view)> saved_;
};

// Members go last first, each with its own members before the next.
TEST_F(SimObjects, AGroupsTreeIsDeletedDepthFirstLastMemberFirst) {
    grix::ts::interp().eval(
        "function TreeNode::onRemove(%this) { echo(%this.getName()); }"
        "new ScriptGroup(TreeTop) { class = TreeNode;"
        "  new ScriptGroup(TreeA) { class = TreeNode;"
        "    new ScriptObject(TreeA1) { class = TreeNode; }; new ScriptObject(TreeA2) { class = TreeNode; }; };"
        "  new ScriptObject(TreeB) { class = TreeNode; }; };"
        "TreeTop.delete();"
        "echo(isObject(TreeA) SPC isObject(TreeA1) SPC isObject(TreeB));",
        "test");
    EXPECT_EQ(lines_, (std::vector<std::string>{"TreeTop", "TreeB", "TreeA", "TreeA2", "TreeA1", "0 0 0"}));
}

// 100000 groups each inside the next, deleted from a thread with a small
// stack: a recursive deletion would need hundreds of bytes per level.
TEST_F(SimObjects, DeletingADeepNestingOfGroupsNeedsNoDeepStack) {
    constexpr int kDepth = 100000;
    auto& om = grix::sim::objects();
    SimObject* top = grix::sim::instantiate("SimGroup");
    om.registerObject(top);
    uint32_t first = top->id();
    for (int i = 0; i < kDepth; ++i) {
        SimObject* g = grix::sim::instantiate("SimGroup");
        om.registerObject(g);
        g->asSet()->add(top);
        top = g;
    }
    ASSERT_NE(om.byId(first)->group(), nullptr);
    struct Job {
        SimObject* top;
    } job{top};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t t;
    ASSERT_EQ(pthread_create(
                  &t, &attr,
                  [](void* p) -> void* {
                      grix::sim::objects().deleteObject(static_cast<Job*>(p)->top);
                      return nullptr;
                  },
                  &job),
              0);
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
    EXPECT_EQ(om.byId(first), nullptr);
    EXPECT_EQ(om.byId(top->id()), nullptr);
    om.collect();
}

}  // namespace
