echo("bad.cs ran");
function broken(%a)
{
    return %a +;
}
