#!/bin/sh
# Compares the program's lunar calendar conversion with lunar-javascript for
# every day from 1901 to 2100. Usage: tools/lunar-check/run.sh [BUILD_DIR]
# (default build). Prints each disagreement and a summary.
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cd "$here"
[ -d node_modules/lunar-javascript ] || npm install --no-audit --no-fund --silent
node make_table.mjs 1901-01-01 2100-12-31 > "$here/table.txt"
cd - > /dev/null
"$build/tools/lunar-check" "$here/table.txt"
