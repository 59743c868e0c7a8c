// Console text longer than one TS argument reaches the host in pieces, cut at
// line breaks or, in a longer line, at the limit, every byte in order: shown
// here by a package over echo and talk that prints each piece's length and ends.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/long_text.cs.
package ShowPieces {
    function echo(%t) { Parent::echo("echo " @ strlen(%t) @ " " @ getSubStr(%t, 0, 3) @ ".." @ getSubStr(%t, strlen(%t) - 3, 3)); }
    function talk(%t) { $talked = $talked @ strlen(%t) SPC getSubStr(%t, 0, 1) @ getSubStr(%t, strlen(%t) - 1, 1) @ "; "; }
};
activatePackage(ShowPieces);
luaeval("print(('x'):rep(8191))");
// expect: echo 8191 xxx..xxx
luaeval("print(('x'):rep(8191) .. 'y')");
// expect: echo 8191 xxx..xxx
// expect: echo 1 y..y
luaeval("print(('abc'):rep(2730) .. '\\n' .. ('d'):rep(10))");
// expect: echo 8190 abc..abc
// expect: echo 10 ddd..ddd
luaeval("print(('x'):rep(8191) .. '\\nyz')");
// expect: echo 8191 xxx..xxx
// expect: echo 2 yz..yz
luaeval("print(('a'):rep(5000) .. '\\n' .. ('b'):rep(5000), ('c'):rep(20000))");
// expect: echo 5000 aaa..aaa
// expect: echo 8191 bbb..ccc
// expect: echo 8191 ccc..ccc
// expect: echo 8191 ccc..ccc
// expect: echo 431 ccc..ccc
luaeval("grix.talk(('a'):rep(5000) .. '\\n' .. ('b'):rep(5000))");
// expect: echo 5000 aaa..aaa
// expect: echo 5000 bbb..bbb
deactivatePackage(ShowPieces);
echo("talk" SPC $talked);
// expect-x: talk 5000 aa; 5000 bb;\s
// A table of 2000 entries prints whole: its pieces add up to its text.
function countPiece(%t) { $pieces++; $bytes += strlen(%t) + 1; }
package CountPieces { function echo(%t) { countPiece(%t); } };
activatePackage(CountPieces);
luaeval("local t = {} for i = 1, 2000 do t[i] = i end print(t) _text = table.tostring(t)");
deactivatePackage(CountPieces);
echo(($pieces > 1) SPC ($bytes - 1 == luaeval("return #_text")));
// expect: 1 1
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
