// A fixture add-on for the add-on cases.
$CaseGood::runs++;
echo("Case_Good server.cs run " @ $CaseGood::runs);
