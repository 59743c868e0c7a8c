echo("Script_Off should not have been loaded.");
