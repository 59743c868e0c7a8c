// findFirstFile/findNextFile and getFileCount over files/data: sorted by
// path ignoring case, "*" crosses folders, "?" is one character, the end is "".
// expect: Executing files/search.cs.

function listFiles(%pattern)
{
    %line = "";
    for (%f = findFirstFile(%pattern); %f !$= ""; %f = findNextFile(%pattern))
        %line = %line @ "[" @ %f @ "]";
    echo(getFileCount(%pattern) SPC %line);
}

listFiles("files/data/*");
// expect: 6 [files/data/alpha.txt][files/data/Beta.TXT][files/data/crc.txt][files/data/empty.txt][files/data/sub/deep/delta.cs][files/data/sub/gamma.txt]
// Patterns ignore case; results keep the spelling on disk.
listFiles("FILES/DATA/*.cs");
// expect: 1 [files/data/sub/deep/delta.cs]
listFiles("files/data/?eta.txt");
// expect: 1 [files/data/Beta.TXT]
listFiles("files/data/?.txt");
// expect-x: 0\s
listFiles("files/data/sub/*");
// expect: 2 [files/data/sub/deep/delta.cs][files/data/sub/gamma.txt]
// A folder is not a file.
listFiles("files/data/sub");
// expect-x: 0\s

// Refused patterns find nothing, without a message.
listFiles("../*");
// expect-x: 0\s
listFiles("/*");
// expect-x: 0\s
listFiles("files/../files/data/*");
// expect-x: 0\s
listFiles("files/./data/*");
// expect-x: 0\s
listFiles("C:*");
// expect-x: 0\s
listFiles("");
// expect-x: 0\s

// One search for the whole host: past the end it stays "", the pattern of
// findNextFile does not start another, and findFirstFile restarts it.
echo("[" @ findFirstFile("files/data/sub/*") @ "]");
// expect: [files/data/sub/deep/delta.cs]
echo("[" @ findNextFile("files/data/*.txt") @ "]");
// expect: [files/data/sub/gamma.txt]
echo("[" @ findNextFile("files/data/sub/*") @ "][" @ findNextFile() @ "]");
// expect: [][]
echo("[" @ findFirstFile("files/data/e*") @ "][" @ findFirstFile("files/data/nothing*") @ "][" @ findNextFile() @ "]");
// expect: [files/data/empty.txt][][]
