echo("late.cs ran");
// An unterminated comment is reported at the line where it began.
/* never
   closed
