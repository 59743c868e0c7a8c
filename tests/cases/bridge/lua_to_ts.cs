// Lua calling TS through _vesk_ts: each entry, every limit and message, and
// how values cross. The Lua code runs through the fixture's try(), which
// shows the results or the error (the code's chunk is "try").
// library: Vesk-Test
// banner:
// expect: Executing bridge/lua_to_ts.cs.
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
// expect: -- calls and their argument counts
t("return (_vesk_ts.call('join19'))");
// expect: ok ",,,,,,,,,,,,,,,,,,"
t(upTo(19) @ "return (_vesk_ts.call('join19', unpack(t)))");
// expect: ok "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19"
t(upTo(20) @ "return (_vesk_ts.call('join19', unpack(t)))");
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
t(upTo(21) @ "return (_vesk_ts.call('join19', unpack(t)))");
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// With 20, all are converted first; with 21 none is.
t(upTo(20) @ "t[20] = {} return (_vesk_ts.call('join19', unpack(t)))");
// expect: error: "try:1: argument to TS must be a string"
t(upTo(21) @ "t[1] = {} return (_vesk_ts.call('join19', unpack(t)))");
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
t("return (_vesk_ts.callobj('Box', 'show'))");
// expect: ok "Box[][]"
t("return (_vesk_ts.callobj('Box', 'show', 'x'))");
// expect: ok "Box[x][]"
t("return (_vesk_ts.callobj(" @ Box.getId() @ ", 'show', 1, 2))");
// expect: ok "Box[1][2]"
t(upTo(19) @ "return (_vesk_ts.callobj('Box', 'show', unpack(t)))");
// expect: ok "Box[1][2]"
t(upTo(20) @ "return (_vesk_ts.callobj('Box', 'show', unpack(t)))");
// expect: error: "try:1: Lua->TS object call: Too many arguments (Max is 19)"
t(upTo(21) @ "return (_vesk_ts.callobj('Box', 'show', unpack(t)))");
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
// A missing object is reported after the arguments: it is looked up last, so
// that no Lua code runs between the lookup and the call.
t(upTo(30) @ "t[1] = nil return (_vesk_ts.callobj('NoSuchBox', 'show', unpack(t)))");
// expect: error: "try:1: Lua->TS call: Too many arguments (Max is 19)"
t("return (_vesk_ts.callobj('NoSuchBox', 'show', 1))");
// expect: error: "try:1: Lua->TS call: Object not found"
t("return (_vesk_ts.call())");
// expect: error: "try:1: _vesk_ts.call: Must provide a function name"
t("return (_vesk_ts.callobj('Box'))");
// expect: error: "try:1: _vesk_ts.callobj: Must provide an object and function name"
t("return (_vesk_ts.call({}))");
// expect: error: "try:1: bad argument #1 to 'call' (string expected, got table)"
t("return (_vesk_ts.callobj('Box', nil))");
// expect: error: "try:1: bad argument #2 to 'callobj' (string expected, got nil)"

echo("-- argument values");
// expect: -- argument values
t("return (_vesk_ts.call('join19', nil))");
// expect: error: "try:1: argument to TS must be a string"
t("return (_vesk_ts.call('join19', 'a', true))");
// expect: error: "try:1: argument to TS must be a string"
t("return (_vesk_ts.call('join19', print))");
// expect: error: "try:1: argument to TS must be a string"
t("return (_vesk_ts.call('join19', coroutine.create(function() end)))");
// expect: error: "try:1: argument to TS must be a string"
t("return (_vesk_ts.call('join19', io.stdout))");
// expect: error: "try:1: argument to TS must be a string"
t("return (_vesk_ts.call('join19', 1.5, -0, 1e100, 2^53))");
// expect: ok "1.5,-0,1e+100,9.007199254741e+15,,,,,,,,,,,,,,,"
t("return (_vesk_ts.call('strLen', string.rep('a', 8191)))");
// expect: ok "8191"
t("return (_vesk_ts.call('strLen', string.rep('a', 8192)))");
// expect: error: "try:1: argument to TS is too long - max length is 8192"
t("return (_vesk_ts.call('strLen', string.rep('a', 100000)))");
// expect: error: "try:1: argument to TS is too long - max length is 8192"
// Measured up to the first zero byte: a long tail after it does not count.
t("return (_vesk_ts.call('join19', 'ab\\0cd', 'x'))");
// expect: ok "ab,x,,,,,,,,,,,,,,,,,"
t("return (_vesk_ts.call('strLen', 'ab\\0' .. string.rep('a', 9000)))");
// expect: ok "2"

echo("-- globals, fields, eval, echo");
// expect: -- globals, fields, eval, echo
$Case::text = "100% %s";
t("return (_vesk_ts.getvar('Case::text'))");
// expect: ok "100% %s"
t("return (_vesk_ts.getvar('Case::unset'))");
// expect: ok ""
t("return (_vesk_ts.getfield('Box', 'color'))");
// expect: ok "red"
t("return (_vesk_ts.setfield('Box', 'color', 7))");
// expect: ok nil
t("return (_vesk_ts.getfield(" @ Box.getId() @ ", 'color'))");
// expect: ok "7"
t("return (_vesk_ts.getfield('NoSuchBox', 'color'))");
// expect: error: "try:1: _vesk_ts.getfield: Object not found"
t("return (_vesk_ts.setfield('NoSuchBox', 'color', 1))");
// expect: error: "try:1: _vesk_ts.setfield: Object not found"
t("return (_vesk_ts.getfield('Box'))");
// expect: error: "try:1: bad argument #2 to 'getfield' (string expected, got no value)"
t("return (_vesk_ts.setfield('Box', 'color'))");
// expect: error: "try:1: bad argument #3 to 'setfield' (string expected, got no value)"
t("return (_vesk_ts.eval('return 6 * 7;'))");
// expect: ok "42"
t("return (_vesk_ts.echo('100% %s %d'))");
// expect: 100% %s %d
// expect: ok nil
t("return (_vesk_ts.echo(''))");
// expect:
// expect: ok nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
