// hello(%name) greets; the package below wraps it, as add-ons do to change
// the game's functions without replacing them.
function hello(%name)
{
    if (%name $= "")
        %name = "world";
    echo("Hello, " @ %name @ "!");
    return strlen(%name);
}

package Script_Hello_Shout
{
    function hello(%name)
    {
        %length = Parent::hello(strupr(%name));
        echo("  (" @ %length @ " letters)");
        return %length;
    }
};
activatePackage(Script_Hello_Shout);
