$Fuzz::A = 1; $Fuzz::B = "two words"; $Fuzz::C = "\"quoted\"";
export("$Fuzz::*", "config/vars.cs");
deleteVariables("$Fuzz::*");
echo("[" @ $Fuzz::A @ "]");
exec("config/vars.cs");
echo($Fuzz::A SPC $Fuzz::B SPC $Fuzz::C);
export("$Fuzz::*");
