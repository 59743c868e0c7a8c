// Packages shadow definitions only while active; Parent:: reaches the one
// each shadows; deactivating removes the package and all activated after it.
// expect: Executing lang/packages.cs.

function greet() { return "base"; }
package A { function greet() { return "A(" @ Parent::greet() @ ")"; } };
package B { function greet() { return "B(" @ Parent::greet() @ ")"; } };
package C { function greet() { return "C(" @ Parent::greet() @ ")"; } };
echo(greet() SPC isPackage(a) SPC isPackage(Nope) SPC getNumActivePackages());
// expect: base 1 0 0

activatePackage(A);
activatePackage(B);
activatePackage(C);
echo(greet());
// expect: C(B(A(base)))
// Activating an active package changes nothing, silently.
activatePackage(A);
echo(greet() SPC getNumActivePackages() SPC getActivePackage(0) SPC getActivePackage(2));
// expect: C(B(A(base))) 3 A C
// B goes, and C with it because it came later.
deactivatePackage(B);
echo(greet() SPC getNumActivePackages());
// expect: A(base) 1
// Nothing happens for packages that are not active or do not exist.
deactivatePackage(B);
deactivatePackage(NoSuchPackage);
activatePackage(NoSuchPackage);
echo(getNumActivePackages());
// expect: 1
// Reactivating puts a package at the end of the order.
activatePackage(C);
activatePackage(B);
echo(greet());
// expect: B(C(A(base)))
deactivatePackage(C);
echo(greet());
// expect: A(base)

// A new definition under the base name sits below every package.
function greet() { return "base2"; }
echo(greet());
// expect: A(base2)
// Evaluating an active package's block again takes effect at once and may add functions.
package A {
    function greet() { return "A2(" @ Parent::greet() @ ")"; }
    function onlyInA() { return "only in A"; }
};
echo(greet() SPC onlyInA() SPC isFunction(onlyInA));
// expect: A2(base2) only in A 1
deactivatePackage(A);
echo(greet() SPC isFunction(onlyInA));
// expect: base2 0
echo("[" @ onlyInA() @ "]");
// expect: lang/packages.cs (54): Unknown command onlyInA.
// expect: []
// Reactivated, its functions are back.
activatePackage(A);
echo("[" @ onlyInA() @ "]");
// expect: [only in A]
deactivatePackage(A);
// A function that shadows nothing has no parent to call.
package FreshPkg { function fresh() { return "fresh" @ Parent::fresh(); } };
activatePackage(FreshPkg);
echo(fresh());
// expect: lang/packages.cs (63): Parent::fresh: no parent function.
// expect: fresh
deactivatePackage(FreshPkg);

// Methods: Parent::name(%this) goes to the shadowed method, then along the chain.
function SimObject::describe(%this) { return "object"; }
function ScriptObject::describe(%this) { return "script " @ Parent::describe(%this); }
package M {
    function ScriptObject::describe(%this) { return "packaged " @ Parent::describe(%this); }
    function SimObject::describe(%this) { return "packaged-base " @ Parent::describe(%this); }
};
%o = new ScriptObject();
activatePackage(M);
echo(%o.describe());
// expect: packaged script packaged-base object
deactivatePackage(M);
echo(%o.describe());
// expect: script object
%o.delete();

// A package block must hold only functions.
eval("package Bad { %x = 1; };");
// expect: Syntax error in eval, line 1: only functions may stand in a package.
// expect: >>> package Bad { %x = 1; };
echo(isPackage(Bad));
// expect: 0
