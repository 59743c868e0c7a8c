// The host's objects and globals that exist before any add-on, and the
// stand-ins for what the game would show in its window.
// expect: Executing addons/host.cs.

echo(Canvas.getClassName() SPC LoadingProgress.getClassName() SPC MainMenuGui.getClassName() SPC DataBlockGroup.getClassName() SPC ConsoleEntry.getClassName());
// expect: GuiCanvas GuiProgressCtrl GuiControl SimGroup GuiTextEditCtrl
echo("[" @ $Server::Dedicated @ "][" @ $GameModeArg @ "][" @ $GameMode::AddOnCount @ "]");
// expect: [0][][0]

// The loading screen: the bar keeps its value, each repaint is counted.
LoadingProgress.setValue(0.25);
Canvas.repaint();
Canvas.repaint();
echo(LoadingProgress.getValue() SPC Canvas.repaintCount);
// expect: 0.25 2

// Window stand-ins print one marked line each; a message box is dismissed
// at once and runs its callback.
echo(GameWindowExists());
// expect: 1
MessageBoxOK("Title", "Some text", "echo(\"pressed OK\");");
// expect: [MessageBoxOK] Title: Some text
// expect: pressed OK
MessageBoxOK("No callback", "");
// expect-x: [MessageBoxOK] No callback:\s
talk("hello there");
// expect: [talk] hello there
disconnect();
// expect: [disconnect]
$Server::Dedicated = 1;
echo(GameWindowExists());
// expect: 0
