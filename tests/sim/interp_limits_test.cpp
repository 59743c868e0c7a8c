// The limits a host can set on the interpreter: the step budget of one
// host-level entry and the longest text. Both stop the script with one error
// line and leave the next entry to run as usual.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace {

using Lines = std::vector<std::string>;
using grix::ts::Interp;

class InterpLimits : public ::testing::Test {
protected:
    void SetUp() override {
        // One engine per process, whoever starts it.
        if (!grix::sim::findClass("SimObject")) grix::sim::startEngine();
        Interp& in = grix::ts::interp();
        savedOutput_ = in.output;
        in.output = [this](std::string_view line) { lines_.emplace_back(line); };
    }

    void TearDown() override {
        Interp& in = grix::ts::interp();
        in.output = savedOutput_;
        in.setStepLimit(0);
        in.setMaxStringLength(grix::ts::kMaxStringLength);
    }

    Lines run(const std::string& code) {
        lines_.clear();
        grix::ts::interp().eval(code, "test");
        return std::exchange(lines_, {});
    }

    Lines lines_;
    std::function<void(std::string_view)> savedOutput_;
};

const std::string kStopped = "test (1): Step limit of 100 reached; the script is stopped.";

TEST_F(InterpLimits, StepsCountEveryStatementAndEveryTurnOfALoop) {
    Interp& in = grix::ts::interp();
    in.setStepLimit(100);
    // The loop statement and its 99 turns are 100 steps; the echo is one more.
    EXPECT_EQ(run("for (%i = 0; %i < 99; %i++) {}"), Lines{});
    EXPECT_EQ(run("for (%i = 0; %i < 99; %i++) {} echo(\"past\");"), Lines{kStopped});
    EXPECT_EQ(run("for (%i = 0; %i < 98; %i++) {} echo(\"past\");"), Lines{"past"});
    // An empty body still counts, so no loop runs for ever.
    EXPECT_EQ(run("while (1);"), Lines{kStopped});
    EXPECT_EQ(run("for (;;) {}"), Lines{kStopped});
    // Nothing after the stop runs, not even the call that waited for its argument.
    EXPECT_EQ(run("function sLoop() { while (1) {} return 1; } echo(\"got \" @ sLoop());"), Lines{kStopped});
}

TEST_F(InterpLimits, OneBudgetCoversNestedCallsAndEvalsOfOneEntry) {
    Interp& in = grix::ts::interp();
    in.setStepLimit(100);
    // Recursion is stopped by the budget long before the call depth limit.
    Lines deep = run("function sDeep(%n) { $sDepth = %n; sDeep(%n + 1); } sDeep(0);");
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(deep[0], kStopped);
    EXPECT_LT(in.getGlobal("sDepth").num(), 100);
    // 3 x 40 turns in nested evals and calls are over the budget together.
    EXPECT_EQ(run("function sForty() { for (%i = 0; %i < 39; %i++) {} }"
                  "sForty(); eval(\"sForty();\"); sForty(); echo(\"past\");"),
              Lines{kStopped});
    // Each host-level entry starts with the whole budget again.
    EXPECT_EQ(run("sForty(); echo(\"fresh\");"), Lines{"fresh"});
    lines_.clear();
    in.call("sForty", {});
    in.call("sForty", {});
    in.call("sForty", {});
    EXPECT_EQ(lines_, Lines{});
}

// A native may charge for work worth many statements.
grix::ts::Value heavyNative(Interp& in, grix::sim::SimObject*, const grix::ts::Args&) {
    return in.chargeSteps(30) ? "charged" : "refused";
}

TEST_F(InterpLimits, ANativeDrawsOnTheBudgetByWhatItCharges) {
    Interp& in = grix::ts::interp();
    in.defineNative("", "sHeavy", heavyNative, 0, 0, "sHeavy()");
    in.setStepLimit(100);
    // Three statements and three charges of 30 fit; a fourth call does not.
    EXPECT_EQ(run("echo(sHeavy()); echo(sHeavy()); %r = sHeavy(); echo(%r);"),
              (Lines{"charged", "charged", "charged"}));
    EXPECT_EQ(run("sHeavy(); sHeavy(); sHeavy(); %r = sHeavy(); echo(\"past \" @ %r);"), Lines{kStopped});
    in.setStepLimit(0);
    EXPECT_EQ(run("for (%i = 0; %i < 1000; %i++) %r = sHeavy(); echo(%r);"), Lines{"charged"});
}

TEST_F(InterpLimits, NoStepLimitByDefault) {
    Interp& in = grix::ts::interp();
    EXPECT_EQ(in.stepLimit(), 0u);
    EXPECT_EQ(in.eval("for (%i = 0; %i < 300000; %i++) {} return %i;", "test").str(), "300000");
}

TEST_F(InterpLimits, AHostMayLowerTheStringLimit) {
    Interp& in = grix::ts::interp();
    in.setMaxStringLength(10);
    EXPECT_EQ(run("echo(\"12345\" @ \"67890\");"), Lines{"12345" "67890"});
    EXPECT_EQ(run("echo(\"12345\" SPC \"67890\");"),
              Lines{"test (1): String length limit of 10 bytes reached in a concatenation; the script is stopped."});
    EXPECT_EQ(run("echo(strUpr(\"abcdefghijk\"));"),
              Lines{"test (1): String length limit of 10 bytes reached in strUpr; the script is stopped."});
    EXPECT_EQ(run("echo(setWord(\"\", 11, \"\"));"),
              Lines{"test (1): String length limit of 10 bytes reached in setWord; the script is stopped."});
    EXPECT_EQ(run("echo(strLen(setWord(\"\", 10, \"\")));"), Lines{"10"});
}

}  // namespace
