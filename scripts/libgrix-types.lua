-- Placeholder: a later change writes this script in full.
_vesk_ts.echo("  Executed libgrix-types.lua")
