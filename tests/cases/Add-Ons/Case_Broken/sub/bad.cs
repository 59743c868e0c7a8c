function caseBroken(
{
    echo("never");
}
