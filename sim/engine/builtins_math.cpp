// TS math, random and vector built-ins: thin natives over engine/textutil.
#include <cmath>

#include "engine/builtins.h"
#include "engine/textutil.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;
using ts::Value;

// Used by the two degree conversions below; the trigonometric natives take and return radians.
constexpr double kPi = 3.14159265358979323846;

// The game's scripts rarely check for domain errors, and "nan" text spreads
// through every later sum; a result that is not a number is 0 instead.
Value number(double d) { return Value(std::isnan(d) ? 0.0 : d); }

// Inverse sines and cosines clamp their argument so that a dot product of unit
// vectors that rounds just past 1 still gives an angle.
double unitClamp(double d) { return text::clamp(d, -1, 1); }

// One generator for the whole process, built on first use. getRandom, setRandomSeed and
// getRandomSeed all go through it, so seeding it in one script changes the numbers every other
// script draws next.
text::Random& rng() {
    static text::Random r;
    return r;
}

// Rounds toward negative infinity rather than toward zero: -1.5 gives -2.
Value mFloor(Interp&, SimObject*, const Args& a) { return number(std::floor(a[0].num())); }
Value mCeil(Interp&, SimObject*, const Args& a) { return number(std::ceil(a[0].num())); }
Value mAbs(Interp&, SimObject*, const Args& a) { return number(std::fabs(a[0].num())); }
// A negative argument has no real root, so std::sqrt yields NaN and number() turns it into 0:
// mSqrt(-4) is 0.
Value mSqrt(Interp&, SimObject*, const Args& a) { return number(std::sqrt(a[0].num())); }
// A negative base with a fractional exponent is NaN and so becomes 0. Overflow is different: it
// gives infinity, which number() lets through because it tests for NaN alone.
Value mPow(Interp&, SimObject*, const Args& a) { return number(std::pow(a[0].num(), a[1].num())); }
Value mSin(Interp&, SimObject*, const Args& a) { return number(std::sin(a[0].num())); }
Value mCos(Interp&, SimObject*, const Args& a) { return number(std::cos(a[0].num())); }
Value mTan(Interp&, SimObject*, const Args& a) { return number(std::tan(a[0].num())); }
Value mAsin(Interp&, SimObject*, const Args& a) { return number(std::asin(unitClamp(a[0].num()))); }
Value mAcos(Interp&, SimObject*, const Args& a) { return number(std::acos(unitClamp(a[0].num()))); }
// Takes y and x separately, so the signs pick the quadrant: (1, -1) gives about 2.356, where a
// plain arctangent of -1 would give about -0.785. An x of 0 needs no special case.
Value mAtan(Interp&, SimObject*, const Args& a) { return number(std::atan2(a[0].num(), a[1].num())); }
// Natural logarithm. A negative argument ends up as 0 through number(), while 0 itself gives
// negative infinity, which is passed on.
Value mLog(Interp&, SimObject*, const Args& a) { return number(std::log(a[0].num())); }
// The factor is computed first and then applied: 90 degrees gives about 1.5708.
Value mDegToRad(Interp&, SimObject*, const Args& a) { return number(a[0].num() * (kPi / 180)); }
Value mRadToDeg(Interp&, SimObject*, const Args& a) { return number(a[0].num() * (180 / kPi)); }
// The value comes first, then the lower and the upper bound: mClamp(15, 0, 10) gives 10.
Value mClamp(Interp&, SimObject*, const Args& a) {
    return number(text::clamp(a[0].num(), a[1].num(), a[2].num()));
}
// The result leaves as the text that fixedDecimals builds. Turning it back into a double would
// lose trailing zeros, such as the last digit of 1.50.
Value mFloatLength(Interp&, SimObject*, const Args& a) {
    return Value(text::fixedDecimals(a[0].num(), text::toIndex(a[1].num())));
}

// The number of arguments picks the form: none draws from unit(), one draws from range(0, max),
// and two draw from range(min, max). Bounds go through toInt32, so getRandom(5) and getRandom(0,
// 5) make the same call.
Value getRandom(Interp&, SimObject*, const Args& a) {
    if (a.size() == 0) return Value(rng().unit());
    if (a.size() == 1) return Value(rng().range(0, ts::toInt32(a[0].num())));
    return Value(rng().range(ts::toInt32(a[0].num()), ts::toInt32(a[1].num())));
}
// The seed goes through a signed 32-bit integer and is then reinterpreted as unsigned, so negative
// seeds are valid: -1 is stored as 4294967295, and getRandomSeed casts it back to -1.
Value setRandomSeed(Interp&, SimObject*, const Args& a) {
    rng().setSeed(static_cast<uint32_t>(ts::toInt32(a[0].num())));
    return Value("");
}
// Signed, so that the text reads back through setRandomSeed to the same state.
Value getRandomSeed(Interp&, SimObject*, const Args&) { return Value(static_cast<int32_t>(rng().seed())); }

// Vectors are passed as text, and the parsing and formatting happen in textutil. The natives that
// return a vector wrap its text directly, while dot, length and distance return a double and so go
// through number().
Value vectorAdd(Interp&, SimObject*, const Args& a) { return Value(text::vectorAdd(a[0].str(), a[1].str())); }
Value vectorSub(Interp&, SimObject*, const Args& a) { return Value(text::vectorSub(a[0].str(), a[1].str())); }
Value vectorScale(Interp&, SimObject*, const Args& a) { return Value(text::vectorScale(a[0].str(), a[1].num())); }
Value vectorDot(Interp&, SimObject*, const Args& a) { return number(text::vectorDot(a[0].str(), a[1].str())); }
Value vectorCross(Interp&, SimObject*, const Args& a) { return Value(text::vectorCross(a[0].str(), a[1].str())); }
Value vectorLen(Interp&, SimObject*, const Args& a) { return number(text::vectorLen(a[0].str())); }
Value vectorNormalize(Interp&, SimObject*, const Args& a) { return Value(text::vectorNormalize(a[0].str())); }
Value vectorDist(Interp&, SimObject*, const Args& a) { return number(text::vectorDist(a[0].str(), a[1].str())); }

// Each row gives the script name, the native, its minimum and maximum argument count, and a usage
// text. The natives index their required arguments without looking at a.size(), so a lower minimum
// here needs a size check in the native, as getRandom has.
const ts::NativeDef kDefs[] = {
    {"mFloor", mFloor, 1, 1, "mFloor(value)"},
    {"mCeil", mCeil, 1, 1, "mCeil(value)"},
    {"mAbs", mAbs, 1, 1, "mAbs(value)"},
    {"mSqrt", mSqrt, 1, 1, "mSqrt(value)"},
    {"mPow", mPow, 2, 2, "mPow(base, exponent)"},
    {"mSin", mSin, 1, 1, "mSin(radians)"},
    {"mCos", mCos, 1, 1, "mCos(radians)"},
    {"mTan", mTan, 1, 1, "mTan(radians)"},
    {"mAsin", mAsin, 1, 1, "mAsin(value)"},
    {"mAcos", mAcos, 1, 1, "mAcos(value)"},
    {"mAtan", mAtan, 2, 2, "mAtan(y, x)"},
    {"mLog", mLog, 1, 1, "mLog(value)"},
    {"mDegToRad", mDegToRad, 1, 1, "mDegToRad(degrees)"},
    {"mRadToDeg", mRadToDeg, 1, 1, "mRadToDeg(radians)"},
    {"mClamp", mClamp, 3, 3, "mClamp(value, min, max)"},
    {"mFloatLength", mFloatLength, 2, 2, "mFloatLength(value, decimals)"},
    {"getRandom", getRandom, 0, 2, "getRandom([max]) or getRandom(min, max)"},
    {"setRandomSeed", setRandomSeed, 1, 1, "setRandomSeed(seed)"},
    {"getRandomSeed", getRandomSeed, 0, 0, "getRandomSeed()"},
    {"vectorAdd", vectorAdd, 2, 2, "vectorAdd(vector1, vector2)"},
    {"vectorSub", vectorSub, 2, 2, "vectorSub(vector1, vector2)"},
    {"vectorScale", vectorScale, 2, 2, "vectorScale(vector, scale)"},
    {"vectorDot", vectorDot, 2, 2, "vectorDot(vector1, vector2)"},
    {"vectorCross", vectorCross, 2, 2, "vectorCross(vector1, vector2)"},
    {"vectorLen", vectorLen, 1, 1, "vectorLen(vector)"},
    {"vectorNormalize", vectorNormalize, 1, 1, "vectorNormalize(vector)"},
    {"vectorDist", vectorDist, 2, 2, "vectorDist(vector1, vector2)"},
};

}  // namespace

// The empty namespace makes these plain functions, called without an object.
void registerMathBuiltins(ts::Interp& in) {
    in.defineNatives("", kDefs);
}

}  // namespace grix::sim
