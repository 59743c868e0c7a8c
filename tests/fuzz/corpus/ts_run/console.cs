ConsoleEntry.setValue("echo(\"typed\");");
ConsoleEntry.eval();
echo(ConsoleEntry.getValue() @ "|" SPC Canvas.getClassName() SPC GameWindowExists());
Canvas.repaint();
MessageBoxOK("Title", "Body", "echo(\"ok pressed\");");
talk("hi"); disconnect();
datablock ItemData(Sword) { shapeFile = "sword.dts"; };
echo(Sword.getGroup() == DataBlockGroup.getId());
dumpConsoleFunctions();
