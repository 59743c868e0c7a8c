// The game's console entry, its loading screen and menu objects, the error
// codes of the add-on functions and the server's globals.
new GuiTextEditCtrl(ConsoleEntry);
function ConsoleEntry::eval(%this)
{
    %text = %this.getValue();
    echo("==>" @ %text);
    eval(%text);
    %this.setValue("");
}

new GuiCanvas(Canvas);
new GuiProgressCtrl(LoadingProgress);
new GuiControl(MainMenuGui);

$Error::None = 0;
$Error::AddOn_NotFound = 1;
$Error::AddOn_Disabled = 2;

$Server::Dedicated = 0;
$GameModeArg = "";
$GameMode::AddOnCount = 0;
