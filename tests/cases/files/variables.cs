// export and deleteVariables on globals. Without a file, export prints its
// lines, which shows the format: sorted by name ignoring case, the value as
// an escaped string literal. File output is in the unit tests.
// expect: Executing files/variables.cs.

$CaseVar::b = "two words";
$CaseVar::a = "q\"uote\\ 'x'";
$casevar::C = "tab\there\nline\c3";
$CaseVar::empty = "";
$CaseVar::long = 12.5;
$CaseVarOther = "not matched";
%unused = $CaseVar::neverSet;
export("$CaseVar::*");
// expect: $CaseVar::a = "q\"uote\\ \'x\'";
// expect: $CaseVar::b = "two words";
// expect: $casevar::C = "tab\there\nline\c3";
// expect: $CaseVar::empty = "";
// expect: $CaseVar::long = "12.5";

// "?" is one character, the "$" is optional, names ignore case; deleted
// globals read as "" and are no longer exported.
deleteVariables("$CASEVAR::?");
echo("[" @ $CaseVar::a @ "][" @ $CaseVar::b @ "][" @ $CaseVar::C @ "][" @ $CaseVar::long @ "]");
// expect: [][][][12.5]
deleteVariables("CaseVar::*");
export("$CaseVar*");
// expect: $CaseVarOther = "not matched";
deleteVariables("*Other");
export("$CaseVar*");

// A file that may not be written is reported.
export("$CaseVar*", "../vars.cs");
// expect: files/variables.cs (32): export: invalid path '../vars.cs'.
echo("done");
// expect: done
