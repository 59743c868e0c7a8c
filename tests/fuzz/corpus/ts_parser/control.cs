for (%i = 0; %i < 10; %i++) { if (%i % 2 == 0) continue; else if (%i > 7) break; }
while (%j-- > 0) %k += %j;
%n = 1;
do { %n = %n * 2; } while (%n < 100);
for (;;) { break; }
