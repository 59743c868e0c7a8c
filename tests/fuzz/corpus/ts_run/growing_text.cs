// Found by the fuzzer: a text that grows each turn of an endless loop and
// goes through the file functions (slow and large before the fuzz limits).
%f = "Add-Ons/x/server.cs";
for (%i = 0; %i !$= ""; %i++) %f = fileBase(%f) SPC fileExt(%f) SPC getFileCRC(%f) SPC isFile(%f);
