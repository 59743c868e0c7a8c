function greet(%w) { return "hello " @ %w; }
package Loud { function greet(%w) { return strUpr(Parent::greet(%w)); } };
activatePackage(Loud);
echo(greet("you") SPC getNumActivePackages() SPC getActivePackage(0) SPC isPackage(Loud));
deactivatePackage(Loud);
echo(greet("again"));
