// Fields are split at tabs and line feeds, records at line feeds only; both
// follow the same rules as words, with their own first separator for padding.
// expect: Executing strings/fields.cs.

%row = "John Smith" TAB "42" TAB "Paris, France";
echo(getFieldCount(%row) SPC getWordCount(%row));
// expect: 3 5
echo(getField(%row, 0) @ "|" @ getField(%row, 2) @ "|" @ getField(%row, 3) @ "|");
// expect: John Smith|Paris, France||
echo(getFields(%row, 1));
// expect-x: 42\tParis, France
echo(setField(%row, 1, "43"));
// expect-x: John Smith\t43\tParis, France
echo(setField("a", 2, "c"));
// expect-x: a\t\tc
echo(removeField(%row, 0));
// expect-x: 42\tParis, France
echo(getField("a b" NL "c", 1) SPC getFieldCount("a" TAB "b" NL "c"));
// expect: c 3

// A record list echoes as one console line per record.
%doc = "first line" NL "second" TAB "part" NL "third";
echo(getRecordCount(%doc) SPC getRecordCount(%doc NL "") SPC getRecordCount(""));
// expect: 3 3 0
echo(getRecord(%doc, 1));
// expect-x: second\tpart
echo(getRecords(%doc, 1, 2));
// expect-x: second\tpart
// expect: third
echo(getRecords(%doc, 2) @ "|" @ getRecord(%doc, 3) @ "|");
// expect: third||
echo(setRecord(%doc, 4, "fifth"));
// expect: first line
// expect-x: second\tpart
// expect: third
// expect:
// expect: fifth
echo(removeRecord(%doc, 1));
// expect: first line
// expect: third
echo(removeRecord(%doc, 2));
// expect: first line
// expect-x: second\tpart
