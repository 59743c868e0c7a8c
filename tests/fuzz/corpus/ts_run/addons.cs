echo(isValidAddOn("Fuzz_Good") SPC isValidAddOn("Fuzz_NoDesc", 1) SPC isValidAddOn("../x") SPC getSafeVariableName("a b-c"));
echo(VerifyAddOnScripts("Fuzz_Good") SPC VerifyAddOnScripts("Fuzz_Broken") SPC clientIsValidAddOn("Fuzz_Zipped"));
loadAddOns();
echo($Fuzz::ServerRan SPC $Fuzz::ZipRan SPC fuzzGoodHelper("x"));
loadClientAddOns();
forceRequiredAddOn("Fuzz_Good");
