function f() { return; }
function g(%a) { { { return (%a); } } }
return 5;
