#!/bin/sh
# Compares the program's solar terms, four pillars and equation of time with
# a precise ephemeris (astronomy-engine) and an independent converter
# (lunar-javascript) for every year from 1901 to 2100.
# Usage: tools/calendar-check/run.sh [BUILD_DIR] (default build). Prints each
# disagreement and a summary.
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cd "$here"
[ -d node_modules/lunar-javascript ] && [ -d node_modules/astronomy-engine ] ||
  npm install --no-audit --no-fund --silent
node make_table.mjs 1901 2100 > "$here/table.txt"
cd - > /dev/null
"$build/tools/calendar-check" "$here/table.txt"
