#!/bin/sh
# The memory of a large import: makes an AAF file of about SIZE_MB (100 by
# default) megabytes of distinct charts, imports it into a new library with
# xingheng-cli and prints the largest resident size that /usr/bin/time -v
# saw (kept under 300 MB: the records are read and imported a piece at a
# time), the time taken and the records imported. Then the same for batch.
#   tools/bench/import_memory.sh [BUILD_DIR] [SIZE_MB]
set -e
build=${1:-build}
size=${2:-100}
cli=$(cd "$build/cli" && pwd)/xingheng-cli
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Each record about 110 bytes; names, minutes and places differ.
awk -v n=$((size * 1024 * 1024 / 110)) 'BEGIN {
  for (i = 0; i < n; i++) {
    printf "#A93:Person%07d,Name%d,m,%d.%d.%d,%d:%02d,Place %d,CH\n", i, i % 97, i % 28 + 1, i % 12 + 1, 1900 + i % 120, i % 24, i % 60, i % 1000
    printf "#B93:*,46n%02d,7e%02d,1he,0\n#COM:chart %d of the test\n", i % 60, (i / 60) % 60, i
  }
}' > "$dir/big.aaf"
echo "AAF file: $(du -m "$dir/big.aaf" | cut -f1) MB"
cd "$(dirname "$0")/../../data"
report() {
  awk '/Maximum resident set size/ { printf "  largest resident size: %.0f MB\n", $NF / 1024 }
       /Elapsed \(wall clock\)/ { print "  time: " $NF }' "$1"
}
echo "library import:"
/usr/bin/time -v "$cli" library import "$dir/big.aaf" --db "$dir/charts.sqlite" \
  2> "$dir/time.txt" | tail -n 1
report "$dir/time.txt"
echo "batch:"
/usr/bin/time -v "$cli" batch "$dir/big.aaf" 2> "$dir/time.txt" | wc -l | sed 's/^/  lines: /'
report "$dir/time.txt"
