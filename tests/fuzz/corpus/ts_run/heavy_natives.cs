// Natives that cost milliseconds each, in loops: the budget charges them by weight.
for (;;) { dumpConsoleClasses(); getFileCount("*"); %s = findFirstFile("*") @ %s; }
