// grix-sim --help: the usage names every mode of the command line.
// args: --help
// expect: usage: grix-sim [--game-dir DIR] [--library FILE] [--break-signature ROW]...
// expect:                 [--exec FILE.cs] [--eval 'TS code'] [--console | --check | --watch] ...
// expect:        grix-sim [--game-dir DIR] --parse FILE...
// expect:   --library: a path from the current directory
// expect:   --check: load the library (default: Vesk beside grix-sim) and every add-on,
// expect:            run their events, list Lua errors, TS syntax errors, add-ons that
// expect:            will not load, stuck handlers and hooks that call nothing on
// expect:            standard error; exit 1 if there was any
// expect:   --watch: after the inputs, reload an add-on whenever its files change, and
// expect:            read console lines meanwhile, until quit() or Ctrl-C
// expect:   --parse: compile the TS files without running anything, print each syntax
// expect:            error with its file and line; exit 1 if there was any
echo("usage.cs ran");
