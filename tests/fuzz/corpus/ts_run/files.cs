for (%f = findFirstFile("Add-Ons/*/server.cs"); %f !$= ""; %f = findNextFile("Add-Ons/*/server.cs"))
    echo(%f SPC filePath(%f) SPC fileName(%f) SPC fileBase(%f) SPC fileExt(%f) SPC getFileCRC(%f) SPC isFile(%f));
echo(getFileCount("*") SPC isFile("Add-Ons/Fuzz_Zipped/data/list.txt"));
%file = new FileObject();
%file.openForWrite("out/log.txt"); %file.writeLine("first"); %file.close();
%file.openForAppend("out/log.txt"); %file.writeLine("second"); %file.close();
%file.openForRead("out/log.txt");
while (!%file.isEOF()) echo(%file.readLine());
%file.delete();
