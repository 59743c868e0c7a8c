-- Shares a package with Reload_Bad: its hook must outlive the other's reload.
grix.hook("Reload_Shared", "sharedTarget", "after", function() print("Reload_Other's hook") end)
