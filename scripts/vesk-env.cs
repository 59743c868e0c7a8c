// The public TS entries into Lua. Each does nothing until the load sequence
// has set $_vesk_active, and nothing again once unload has cleared it.

function luacall(%func, %a, %b, %c, %d, %e, %f, %g, %h, %i, %j, %k, %l, %m, %n, %o, %p)
{
    if (!$_vesk_active)
        return "";
    return _vesk_luacall(%func, %a, %b, %c, %d, %e, %f, %g, %h, %i, %j, %k, %l, %m, %n, %o, %p);
}

function luaexec(%fn)
{
    if (!$_vesk_active)
        return "";
    return _vesk_luacall("_vesk_exec", %fn);
}

function luaeval(%code)
{
    if (!$_vesk_active)
        return "";
    return _vesk_luacall("_vesk_eval", %code);
}

function luaget(%name)
{
    if (!$_vesk_active)
        return "";
    return _vesk_luacall("_vesk_getvar", %name);
}

function luaset(%name, %val)
{
    if (!$_vesk_active)
        return "";
    _vesk_luacall("_vesk_setvar", %name, %val);
    return "";
}

echo("  Executed vesk-env.cs");
