// Placeholder: a later change writes this script in full.
echo("  Executed libgrix-support.cs");
