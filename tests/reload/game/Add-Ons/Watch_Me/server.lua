-- tests/reload/watch.sh rewrites this file while grix-sim --watch runs.
grix.serverCmd("WatchPing", function() print("Watch_Me v1 answers") end)
print("Watch_Me v1 loaded")
