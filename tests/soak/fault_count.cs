// The number of allocations that a clean start-up takes.
$VeskTest::failAlloc = 0;
simLoadLibrary($lib);
echo("allocations " @ $VeskTest::allocations);
simUnloadLibrary();
