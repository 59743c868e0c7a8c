-- Placeholder: a later change writes this script in full.
-- Unload runs every function in this table.
_vesk_on_unload = {}
_vesk_ts.echo("  Executed vesk-env.lua")
