echo("delta");
