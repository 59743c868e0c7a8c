// Rounding, powers, trigonometry and clamping. Results are numbers and print
// with the language's number format.
// expect: Executing math/functions.cs.

echo(mFloor(2.7) SPC mFloor(-2.2) SPC mCeil(2.2) SPC mCeil(-2.7) SPC mAbs(-3.5) SPC mFloor("7.9abc"));
// expect: 2 -3 3 -2 3.5 7
echo(mSqrt(16) SPC mSqrt(2) SPC mPow(2, 10) SPC mPow(2, 0.5) SPC mPow(2, -1) SPC mLog(1) SPC mLog(10));
// expect: 4 1.41421 1024 1.41421 0.5 0 2.30259
echo(mSin(0) SPC mCos(0) SPC mSin(1) SPC mTan(0.5) SPC mAsin(1) SPC mAcos(0));
// expect: 0 1 0.841471 0.546302 1.5708 1.5708
// mAtan takes y first, then x, so every quadrant comes out right.
echo(mAtan(1, 1) SPC mAtan(1, -1) SPC mAtan(-1, -1) SPC mAtan(0, -1));
// expect: 0.785398 2.35619 -2.35619 3.14159
echo(mDegToRad(180) SPC mRadToDeg(mDegToRad(90)) SPC mRadToDeg(1));
// expect: 3.14159 90 57.2958

// Domain errors give 0 rather than "nan"; inverse sines and cosines clamp.
echo(mSqrt(-4) SPC mPow(-8, 1 / 3) SPC mLog(-1) SPC mAcos(1.0000001) SPC mAcos(-2) SPC mAsin(5));
// expect: 0 0 0 0 3.14159 1.5708
echo(mLog(0) SPC mPow(10, 400));
// expect: -inf inf

echo(mClamp(5, 0, 10) SPC mClamp(-1, 0, 10) SPC mClamp(11, 0, 10) SPC mClamp(0.5, 0, 1) SPC mClamp(5, 10, 0));
// expect: 5 0 10 0.5 0

// mFloatLength writes exactly that many decimals, ties away from zero.
echo(mFloatLength(1.23456, 2) SPC mFloatLength(2, 3) SPC mFloatLength(2.5, 0) SPC mFloatLength(-2.5, 0) SPC mFloatLength(0.125, 2));
// expect: 1.23 2.000 3 -3 0.13
echo(mFloatLength(2.675, 2) SPC mFloatLength(-0.001, 2) SPC mFloatLength(99.96, 1) SPC mFloatLength(1.5, 20) SPC mFloatLength(1.5, -2));
// expect: 2.67 0.00 100.0 1.500000000 2
echo(mFloatLength(1e10, 1) SPC mFloatLength("12abc", 1) SPC mFloatLength("", 2));
// expect: 10000000000.0 12.0 0.00
