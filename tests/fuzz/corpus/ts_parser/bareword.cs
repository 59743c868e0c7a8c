activatePackage(MyPkg);
%n = SomeName;
%c = Ns::fn(1, 2, 3);
echo(getWord(%list, 0) NL "a" TAB "b" SPC "c");
