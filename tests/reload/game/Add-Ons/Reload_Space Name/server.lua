print("Reload_Space Name must not run")
