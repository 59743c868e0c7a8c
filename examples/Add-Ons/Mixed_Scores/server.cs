// The TS half: keeps the scores, as any TS add-on would.
function Scores_add(%name, %points)
{
    $Scores_[%name] = $Scores_[%name] + %points;
    echo(%name @ " scores " @ %points @ ", total " @ $Scores_[%name]);
    return $Scores_[%name];
}

// The loader ran server.lua before this file, so Lua hooks only now that
// the function exists.
luacall("Scores_install");
