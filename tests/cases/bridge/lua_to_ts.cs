// Lua calling TS through _vesk_ts: each entry, every limit and message, and
// how values cross. The Lua code runs through the fixture's try(), which
// shows the results or the error (the code's chunk is "try").
// library: Vesk-Test
// banner:
// expect: Executing bridge/lua_to_ts.cs.
// expect: -- calls and their argument counts
// expect: ok ",,,,,,,,,,,,,,,,,,"
// expect: ok "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19"
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// expect: error: "try:1: argument to TS must be a string"
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// expect: ok "Box[][]"
// expect: ok "Box[x][]"
// expect: ok "Box[1][2]"
// expect: ok "Box[1][2]"
// expect: error: "try:1: Lua->TS object call: Too many arguments (Max is 19)"
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// expect: error: "try:1: Lua->TS call: Object not found"
// expect: error: "try:1: _vesk_ts.call: Must provide a function name"
// expect: error: "try:1: _vesk_ts.callobj: Must provide an object and function name"
// expect: error: "try:1: bad argument #1 to 'call' (string expected, got table)"
// expect: error: "try:1: bad argument #2 to 'callobj' (string expected, got nil)"
// expect: -- argument values
// expect: error: "try:1: argument to TS must be a string"
// expect: error: "try:1: argument to TS must be a string"
// expect: error: "try:1: argument to TS must be a string"
// expect: error: "try:1: argument to TS must be a string"
// expect: error: "try:1: argument to TS must be a string"
// expect: ok "1.5,-0,1e+100,9.007199254741e+15,,,,,,,,,,,,,,,"
// expect: ok "8191"
// expect: error: "try:1: argument to TS is too long - max length is 8192"
// expect: error: "try:1: argument to TS is too long - max length is 8192"
// expect: ok "ab,x,,,,,,,,,,,,,,,,,"
// expect: ok "2"
// expect: -- globals, fields, eval, echo
// expect: ok "100% %s"
// expect: ok ""
// expect: ok "red"
// expect: ok nil
// expect: ok "7"
// expect: error: "try:1: _vesk_ts.getfield: Object not found"
// expect: error: "try:1: _vesk_ts.setfield: Object not found"
// expect: error: "try:1: bad argument #2 to 'getfield' (string expected, got no value)"
// expect: error: "try:1: bad argument #3 to 'setfield' (string expected, got no value)"
// expect: ok "42"
// expect: 100% %s %d
// expect: ok nil
// expect:
// expect: ok nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
function t(%code) { echo(_vesk_luacall("try", %code)); }
function join19(%a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10, %a11, %a12, %a13, %a14, %a15, %a16, %a17,
                %a18, %a19) {
    return %a1 @ "," @ %a2 @ "," @ %a3 @ "," @ %a4 @ "," @ %a5 @ "," @ %a6 @ "," @ %a7 @ "," @ %a8 @ "," @ %a9 @
           "," @ %a10 @ "," @ %a11 @ "," @ %a12 @ "," @ %a13 @ "," @ %a14 @ "," @ %a15 @ "," @ %a16 @ "," @ %a17 @
           "," @ %a18 @ "," @ %a19;
}
function ScriptObject::show(%this, %a, %b) { return %this.getName() @ "[" @ %a @ "][" @ %b @ "]"; }
new ScriptObject(Box) { color = "red"; };
function upTo(%n) { return "local t = {} for i = 1, " @ %n @ " do t[i] = i end "; }

echo("-- calls and their argument counts");
t("return (_vesk_ts.call('join19'))");
t(upTo(19) @ "return (_vesk_ts.call('join19', unpack(t)))");
t(upTo(20) @ "return (_vesk_ts.call('join19', unpack(t)))");
t(upTo(21) @ "return (_vesk_ts.call('join19', unpack(t)))");
// With 20, all are converted first; with 21 none is.
t(upTo(20) @ "t[20] = {} return (_vesk_ts.call('join19', unpack(t)))");
t(upTo(21) @ "t[1] = {} return (_vesk_ts.call('join19', unpack(t)))");
t("return (_vesk_ts.callobj('Box', 'show'))");
t("return (_vesk_ts.callobj('Box', 'show', 'x'))");
t("return (_vesk_ts.callobj(" @ Box.getId() @ ", 'show', 1, 2))");
t(upTo(19) @ "return (_vesk_ts.callobj('Box', 'show', unpack(t)))");
t(upTo(20) @ "return (_vesk_ts.callobj('Box', 'show', unpack(t)))");
t(upTo(21) @ "return (_vesk_ts.callobj('Box', 'show', unpack(t)))");
// A missing object is reported after the arguments: it is looked up last, so
// that no Lua code runs between the lookup and the call.
t(upTo(30) @ "t[1] = nil return (_vesk_ts.callobj('NoSuchBox', 'show', unpack(t)))");
t("return (_vesk_ts.callobj('NoSuchBox', 'show', 1))");
t("return (_vesk_ts.call())");
t("return (_vesk_ts.callobj('Box'))");
t("return (_vesk_ts.call({}))");
t("return (_vesk_ts.callobj('Box', nil))");

echo("-- argument values");
t("return (_vesk_ts.call('join19', nil))");
t("return (_vesk_ts.call('join19', 'a', true))");
t("return (_vesk_ts.call('join19', print))");
t("return (_vesk_ts.call('join19', coroutine.create(function() end)))");
t("return (_vesk_ts.call('join19', io.stdout))");
t("return (_vesk_ts.call('join19', 1.5, -0, 1e100, 2^53))");
t("return (_vesk_ts.call('strLen', string.rep('a', 8191)))");
t("return (_vesk_ts.call('strLen', string.rep('a', 8192)))");
t("return (_vesk_ts.call('strLen', string.rep('a', 100000)))");
// Measured up to the first zero byte: a long tail after it does not count.
t("return (_vesk_ts.call('join19', 'ab\\0cd', 'x'))");
t("return (_vesk_ts.call('strLen', 'ab\\0' .. string.rep('a', 9000)))");

echo("-- globals, fields, eval, echo");
$Case::text = "100% %s";
t("return (_vesk_ts.getvar('Case::text'))");
t("return (_vesk_ts.getvar('Case::unset'))");
t("return (_vesk_ts.getfield('Box', 'color'))");
t("return (_vesk_ts.setfield('Box', 'color', 7))");
t("return (_vesk_ts.getfield(" @ Box.getId() @ ", 'color'))");
t("return (_vesk_ts.getfield('NoSuchBox', 'color'))");
t("return (_vesk_ts.setfield('NoSuchBox', 'color', 1))");
t("return (_vesk_ts.getfield('Box'))");
t("return (_vesk_ts.setfield('Box', 'color'))");
t("return (_vesk_ts.eval('return 6 * 7;'))");
t("return (_vesk_ts.echo('100% %s %d'))");
t("return (_vesk_ts.echo(''))");
