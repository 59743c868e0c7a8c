// Texts are at most 16777216 bytes (16 MiB). A concatenation, a built-in's
// result or an array name that would be longer stops the script with one
// error line. Each event below runs as a script of its own, after the file.
// expect: Executing lang/string_limit.cs.

function big()
{
    %s = "x";
    for (%i = 0; %i < 24; %i++)
        %s = %s @ %s;
    return %s;
}

function atTheLimit() { echo(strLen(big()) SPC strLen(setWord("", 16777215, "")) SPC strLen(big() @ "")); }
function concat() { %s = big() @ "y"; echo("not reached"); }
function withSpace() { echo(strLen(big() SPC "")); }
function padded() { echo(setWord("a b", 1e9, "x")); }
function replaced() { echo(strreplace(getSubStr(big(), 0, 8388609), "x", "yy")); }
function escaped() { echo(expandEscape(strreplace(getSubStr(big(), 0, 8388609), "x", "\n"))); }
function arrayName() { $huge[big(), 1] = 1; echo("not reached"); }
function after() { echo("the next script runs: " @ strLen(big())); }

schedule(0, 0, atTheLimit);
schedule(0, 0, concat);
schedule(0, 0, withSpace);
schedule(0, 0, padded);
schedule(0, 0, replaced);
schedule(0, 0, escaped);
schedule(0, 0, arrayName);
schedule(0, 0, after);
// expect: 16777216 16777215 16777216
// expect: lang/string_limit.cs (15): String length limit of 16777216 bytes reached in a concatenation; the script is stopped.
// expect: lang/string_limit.cs (16): String length limit of 16777216 bytes reached in a concatenation; the script is stopped.
// expect: lang/string_limit.cs (17): String length limit of 16777216 bytes reached in setWord; the script is stopped.
// expect: lang/string_limit.cs (18): String length limit of 16777216 bytes reached in strreplace; the script is stopped.
// expect: lang/string_limit.cs (19): String length limit of 16777216 bytes reached in expandEscape; the script is stopped.
// expect: lang/string_limit.cs (20): String length limit of 16777216 bytes reached in an array name; the script is stopped.
// expect: the next script runs: 16777216
