// TS support of the Lua file layer: whole-file reads for the virtual files
// of libts.lua, and setting a TS global by a name given at run time.

// The content as the host's line reader sees it: each line followed by CR LF.
function _vesk_ReadEntireFile(%fn)
{
    %text = "";
    %file = new FileObject();
    %file.openForRead(%fn);
    while (!%file.isEOF())
        %text = %text @ %file.readLine() @ "\r\n";
    %file.close();
    %file.delete();
    return %text;
}

// $x[%rest] names the global "x" followed by %rest, so one case per possible
// first character reaches every global without building code from the name.
function _vesk_set_var(%name, %val)
{
    %first = strLwr(getSubStr(%name, 0, 1));
    %rest = getSubStr(%name, 1, strLen(%name) - 1);
    switch$ (%first)
    {
        case "a":
            $a[%rest] = %val;
            return "";
        case "b":
            $b[%rest] = %val;
            return "";
        case "c":
            $c[%rest] = %val;
            return "";
        case "d":
            $d[%rest] = %val;
            return "";
        case "e":
            $e[%rest] = %val;
            return "";
        case "f":
            $f[%rest] = %val;
            return "";
        case "g":
            $g[%rest] = %val;
            return "";
        case "h":
            $h[%rest] = %val;
            return "";
        case "i":
            $i[%rest] = %val;
            return "";
        case "j":
            $j[%rest] = %val;
            return "";
        case "k":
            $k[%rest] = %val;
            return "";
        case "l":
            $l[%rest] = %val;
            return "";
        case "m":
            $m[%rest] = %val;
            return "";
        case "n":
            $n[%rest] = %val;
            return "";
        case "o":
            $o[%rest] = %val;
            return "";
        case "p":
            $p[%rest] = %val;
            return "";
        case "q":
            $q[%rest] = %val;
            return "";
        case "r":
            $r[%rest] = %val;
            return "";
        case "s":
            $s[%rest] = %val;
            return "";
        case "t":
            $t[%rest] = %val;
            return "";
        case "u":
            $u[%rest] = %val;
            return "";
        case "v":
            $v[%rest] = %val;
            return "";
        case "w":
            $w[%rest] = %val;
            return "";
        case "x":
            $x[%rest] = %val;
            return "";
        case "y":
            $y[%rest] = %val;
            return "";
        case "z":
            $z[%rest] = %val;
            return "";
        case "_":
            $_[%rest] = %val;
            return "";
    }
    error("_vesk_set_var: invalid variable name " @ %name);
    return "";
}

echo("  Executed libts-support.cs");
