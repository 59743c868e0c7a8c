// The host's add-on checks over the fixture add-ons in Add-Ons/.
// expect: Executing addons/checks.cs.

function valid(%dir)
{
    echo("[" @ %dir @ "] " @ isValidAddOn(%dir) SPC isValidAddOn(%dir, 1) SPC clientIsValidAddOn(%dir, 1));
}

valid("Case_Good");
// expect: [Case_Good] 1 1 1
valid("CASE_GOOD");
// expect: [CASE_GOOD] 1 1 1
valid("Case_NoDesc");
// expect: isValidAddOn: add-on 'Case_NoDesc' is not valid: it has no description.txt.
// expect: [Case_NoDesc] 0 0 0
valid("Case Good");
// expect: isValidAddOn: add-on 'Case Good' is not valid: its name has a space.
// expect: [Case Good] 0 0 0
// Only folders right under Add-Ons count, and refused paths never do.
valid("Case_Broken/sub");
// expect: isValidAddOn: add-on 'Case_Broken/sub' is not valid: it is not a folder name.
// expect: [Case_Broken/sub] 0 0 0
valid("../Add-Ons/Case_Good");
// expect: isValidAddOn: add-on '../Add-Ons/Case_Good' is not valid: it is not a folder name.
// expect: [../Add-Ons/Case_Good] 0 0 0
valid("Case_*");
// expect: isValidAddOn: add-on 'Case_*' is not valid: it is not a folder name.
// expect: [Case_*] 0 0 0
valid("");
// expect: isValidAddOn: add-on '' is not valid: it is not a folder name.
// expect: [] 0 0 0
echo(clientIsValidAddOn("Case_NoDesc"));
// expect: clientIsValidAddOn: add-on 'Case_NoDesc' is not valid: it has no description.txt.
// expect: 0

// Every .cs file at any depth must parse; each bad one is shown.
echo(VerifyAddOnScripts("Case_Good") SPC ClientVerifyAddOnScripts("Case_Good"));
// expect: 1 1
echo(VerifyAddOnScripts("Case_Broken"));
// expect: Syntax error in Add-Ons/Case_Broken/sub/bad.cs, line 2: unexpected '{'.
// expect: >>> {
// expect: 0
echo(ClientVerifyAddOnScripts("case_broken"));
// expect: Syntax error in Add-Ons/Case_Broken/sub/bad.cs, line 2: unexpected '{'.
// expect: >>> {
// expect: 0
// No TS files at all (a Lua-only or missing add-on) passes; a bad name does not.
echo(VerifyAddOnScripts("Case_Nothing") SPC VerifyAddOnScripts("..") SPC VerifyAddOnScripts("Case_*"));
// expect: 1 0 0

function safe(%s)
{
    echo("[" @ %s @ "] -> [" @ getSafeVariableName(%s) @ "]");
}
safe("Brick_Doors-2 (old)");
// expect: [Brick_Doors-2 (old)] -> [Brick_Doors_2__old_]
safe("Script_Ok_09");
// expect: [Script_Ok_09] -> [Script_Ok_09]
safe("a/b.c:d\te");
// expect-x: [a/b.c:d\te] -> [a_b_c_d_e]
safe("caf\xe9");
// expect-x: [caf\xE9] -> [caf_]
safe("");
// expect: [] -> []
