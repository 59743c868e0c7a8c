%a = "12abc" + 1; %b = 0x1F * 2; %c = 1 / 0; %d = -7 % 3;
echo(%a SPC %b SPC %c SPC %d SPC (1 << 31) SPC ("abc" $= "ABC") SPC 2147483648);
echo(mFloatLength(1 / 3, 4) SPC mFloor(-1.5) SPC mPow(2, 0.5) SPC getRandom(1, 6));
