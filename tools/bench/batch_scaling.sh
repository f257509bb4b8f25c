#!/bin/sh
# The batch's speed and memory on a large input: makes an AAF file of
# RECORDS (1,000,000 by default) distinct charts, runs xingheng-cli batch on
# it RUNS times (3 by default) on 1 thread and on THREADS threads (15 by
# default, or every core), the lines to /dev/null, and prints for each the
# median charts a second, the median wall time and the largest resident
# size that /usr/bin/time -v saw, and the scaling from 1 thread to THREADS.
# With PEER (another build's xingheng-cli, say the program before a
# change) the same runs of it are taken in turn with ours, and its lines
# are checked to be ours byte for byte.
#   tools/bench/batch_scaling.sh [BUILD_DIR] [RECORDS] [RUNS] [THREADS] [PEER]
set -e
build=${1:-build}
records=${2:-1000000}
runs=${3:-3}
threads=${4:-$(nproc)}
cli=$(cd "$build/cli" && pwd)/xingheng-cli
peer=${5:+$(cd "$(dirname "$5")" && pwd)/$(basename "$5")}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Each record about 110 bytes; names, minutes and places differ.
awk -v n="$records" 'BEGIN {
  for (i = 0; i < n; i++) {
    printf "#A93:Person%07d,Name%d,m,%d.%d.%d,%d:%02d,Place %d,CH\n", i, i % 97, i % 28 + 1, i % 12 + 1, 1900 + i % 120, i % 24, i % 60, i % 1000
    printf "#B93:*,46n%02d,7e%02d,1he,0\n#COM:chart %d of the test\n", i % 60, (i / 60) % 60, i
  }
}' > "$dir/big.aaf"
echo "AAF file: $records records, $(du -m "$dir/big.aaf" | cut -f1) MB; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
cd "$(dirname "$0")/../../data"
if [ -n "$peer" ]; then
  a=$("$cli" batch "$dir/big.aaf" | md5sum)
  b=$("$peer" batch "$dir/big.aaf" | md5sum)
  [ "$a" = "$b" ] && echo "the peer's lines are ours byte for byte" || echo "THE PEER'S LINES DIFFER"
fi
# run PROGRAM THREADS: one run, its wall seconds and largest resident MB.
run() {
  /usr/bin/time -v "$1" batch "$dir/big.aaf" --threads "$2" > /dev/null 2> "$dir/time.txt"
  awk '/Elapsed \(wall clock\)/ { n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
       /Maximum resident set size/ { m = $NF / 1024 }
       END { printf "%.3f %.0f\n", s, m }' "$dir/time.txt"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for t in 1 "$threads"; do
  : > "$dir/ours.txt"
  : > "$dir/peer.txt"
  i=0
  while [ $i -lt "$runs" ]; do
    run "$cli" "$t" >> "$dir/ours.txt"
    [ -n "$peer" ] && run "$peer" "$t" >> "$dir/peer.txt"
    i=$((i + 1))
  done
  for who in ours peer; do
    [ -s "$dir/$who.txt" ] || continue
    s=$(cut -d' ' -f1 "$dir/$who.txt" | median)
    m=$(cut -d' ' -f2 "$dir/$who.txt" | sort -n | tail -n 1)
    all=$(cut -d' ' -f1 "$dir/$who.txt" | tr '\n' ' ')
    echo "$who, $t thread(s): $(awk -v n="$records" -v s="$s" 'BEGIN { printf "%.0f", n / s }') charts/s (median of $runs: ${s} s; all: ${all}), largest resident size ${m} MB"
    echo "$s" > "$dir/$who-$t.s"
  done
done
for who in ours peer; do
  [ -s "$dir/$who-1.s" ] || continue
  echo "$who: scaling 1 -> $threads threads $(awk -v a="$(cat "$dir/$who-1.s")" -v b="$(cat "$dir/$who-$threads.s")" 'BEGIN { printf "%.1f", a / b }')x"
done
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
