// FileObject reading: lines end at LF or CR LF, a last line without an
// ending counts, and a file that ends in a line ending has no empty last
// line. Writing is covered by the unit tests, which run in a scratch folder.
// expect: Executing files/fileobject.cs.

function readAll(%file, %path)
{
    %ok = %file.openForRead(%path);
    %line = "open=" @ %ok @ " eof=" @ %file.isEOF();
    while (!%file.isEOF())
        %line = %line @ " [" @ %file.readLine() @ "]";
    echo(%line @ " after=[" @ %file.readLine() @ "] eof=" @ %file.isEOF());
}

%f = new FileObject();
echo(%f.getClassName() SPC %f.isEOF());
// expect: FileObject 1
readAll(%f, "files/data/alpha.txt");
// expect: open=1 eof=0 [first] [second] [] [last] after=[] eof=1
readAll(%f, "files/data/Beta.TXT");
// expect: open=1 eof=0 [B] after=[] eof=1
readAll(%f, "files/data/empty.txt");
// expect: open=1 eof=1 after=[] eof=1
// A missing file fails quietly (scripts probe); a refused path says so.
readAll(%f, "files/data/missing.txt");
// expect: open=0 eof=1 after=[] eof=1
readAll(%f, "files/../files/data/alpha.txt");
// expect: files/fileobject.cs (8): openForRead: invalid path 'files/../files/data/alpha.txt'.
// expect: open=0 eof=1 after=[] eof=1

// A failed open leaves nothing open: the earlier file is gone.
%f.openForRead("files/data/alpha.txt");
%f.openForRead("files/data/missing.txt");
echo(%f.isEOF() SPC "[" @ %f.readLine() @ "]");
// expect: 1 []

// Each object reads on its own; close ends the reading.
%g = new FileObject();
%f.openForRead("files/data/alpha.txt");
%g.openForRead("files/data/alpha.txt");
echo(%f.readLine() SPC %f.readLine() SPC %g.readLine());
// expect: first second first
%f.close();
echo(%f.isEOF() SPC "[" @ %f.readLine() @ "]" SPC %g.readLine());
// expect: 1 [] second

// A reader cannot write; a refused or unwritable target is reported.
%g.writeLine("no");
// expect: files/fileobject.cs (48): writeLine: the file is not open for writing.
echo(%g.openForWrite("../outside.txt") SPC %g.openForAppend("/abs.txt") SPC %g.openForWrite("files/data"));
// expect: files/fileobject.cs (50): openForWrite: invalid path '../outside.txt'.
// expect: files/fileobject.cs (50): openForAppend: invalid path '/abs.txt'.
// expect: files/fileobject.cs (50): openForWrite: cannot write 'files/data'.
// expect: 0 0 0

// Deleting an object that is open for reading releases it.
%g.openForRead("files/data/alpha.txt");
%g.delete();
%f.delete();
echo(isObject(%g) SPC isObject(%f));
// expect: 0 0
