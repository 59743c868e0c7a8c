// isFile and getFileCRC answer without messages; the path text functions
// only cut text.
// expect: Executing files/probe.cs.

function probe(%p)
{
    echo("[" @ %p @ "] isFile=" @ isFile(%p) @ " crc=" @ getFileCRC(%p));
}

probe("files/data/crc.txt");
// expect: [files/data/crc.txt] isFile=1 crc=-873187034
probe("FILES/Data/CRC.TXT");
// expect: [FILES/Data/CRC.TXT] isFile=1 crc=-873187034
probe("files/data/empty.txt");
// expect: [files/data/empty.txt] isFile=1 crc=0
// Folders, missing files and refused paths: 0, and -1 for the CRC.
probe("files/data");
// expect: [files/data] isFile=0 crc=-1
probe("files/data/missing.txt");
// expect: [files/data/missing.txt] isFile=0 crc=-1
probe("files/data/../data/crc.txt");
// expect: [files/data/../data/crc.txt] isFile=0 crc=-1
probe("./files/data/crc.txt");
// expect: [./files/data/crc.txt] isFile=0 crc=-1
probe("/files/data/crc.txt");
// expect: [/files/data/crc.txt] isFile=0 crc=-1
probe("files\\data\\crc.txt");
// expect: [files\data\crc.txt] isFile=0 crc=-1
probe("files/data/crc.txt/");
// expect: [files/data/crc.txt/] isFile=0 crc=-1
probe("");
// expect: [] isFile=0 crc=-1

function parts(%p)
{
    echo("[" @ %p @ "] path=[" @ filePath(%p) @ "] name=[" @ fileName(%p) @ "] base=[" @ fileBase(%p) @ "] ext=[" @ fileExt(%p) @ "]");
}

parts("Add-Ons/Foo/server.cs");
// expect: [Add-Ons/Foo/server.cs] path=[Add-Ons/Foo] name=[server.cs] base=[server] ext=[.cs]
parts("server.cs");
// expect: [server.cs] path=[] name=[server.cs] base=[server] ext=[.cs]
parts("a/archive.tar.gz");
// expect: [a/archive.tar.gz] path=[a] name=[archive.tar.gz] base=[archive.tar] ext=[.gz]
// A dot in a folder name is no extension.
parts("a.b/README");
// expect: [a.b/README] path=[a.b] name=[README] base=[README] ext=[]
parts("a/.hidden");
// expect: [a/.hidden] path=[a] name=[.hidden] base=[] ext=[.hidden]
parts("a/b/");
// expect: [a/b/] path=[a/b] name=[] base=[] ext=[]
parts("/top.cs");
// expect: [/top.cs] path=[] name=[top.cs] base=[top] ext=[.cs]
parts("");
// expect: [] path=[] name=[] base=[] ext=[]
