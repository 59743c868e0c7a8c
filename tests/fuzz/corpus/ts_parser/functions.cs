function add(%a, %b) { return %a + %b; }
function Foo::bar(%this, %x) { %this.count++; return %x @ "!"; }
echo(add(1, 2.5e3) SPC Foo::bar(0, "a"));
