#!/bin/sh
# tools/case-convert over a case in the old form (tests/runner/convert/before):
# the result must be tests/runner/convert/after, and a second run must change
# nothing.  usage: convert_test.sh SOURCE_DIR BUILD_DIR
set -e
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -R "$src/tests/runner/convert/before" "$tmp/cases"
python3 "$src/tools/case-convert/case-convert.py" --build "$build" --cases "$tmp/cases" demo
diff -ru "$src/tests/runner/convert/after" "$tmp/cases"
again=$(python3 "$src/tools/case-convert/case-convert.py" --build "$build" --cases "$tmp/cases" demo)
if [ -n "$again" ]; then
    echo "a second run changed: $again"
    exit 1
fi
