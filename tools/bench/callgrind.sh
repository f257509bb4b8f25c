#!/bin/sh
# Instructions per call of one function, counted by callgrind (repeatable
# where the benchmarks' times are not): runs a benchmark program under
# valgrind, collecting only inside FUNCTION, and divides by its calls.
#   tools/bench/callgrind.sh PROGRAM BENCHMARK_FILTER FUNCTION
# e.g. (from data/, where planet.dat is)
#   ../tools/bench/callgrind.sh ../build/chart/bench_natal_vs_moshier Our 'xh::ComputeNatalChart('
#   ../tools/bench/callgrind.sh ../build/chart/bench_natal_vs_moshier Moshier 'swe_calc_ut'
# The first call (planet.dat read and converted, the tables of the lists
# made) is in the count too; it weighs little over the thousands of calls.
set -e
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM BENCHMARK_FILTER FUNCTION" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$3*" \
  "$1" --benchmark_filter="$2" --benchmark_min_time=0.5 > /dev/null 2>&1
# Callgrind names a function once as "fn=(id) name" and then by its id; the
# calls to it are "calls=N ..." lines after "cfn=(id)".
awk -v name="$3" '
  /^summary:|^totals:/ { total = $2 }
  /^c?fn=\([0-9]+\) / {
    id = $1; sub(/^c?fn=/, "", id)
    rest = $0; sub(/^c?fn=\([0-9]+\) /, "", rest)
    if (index(rest, name) == 1) want[id] = 1
  }
  /^cfn=/ { id = $1; sub(/^cfn=/, "", id); pending = (id in want) }
  /^calls=/ { if (pending) { split($1, c, "="); calls += c[2] } pending = 0 }
  END {
    if (calls == 0) { print "no calls of " name > "/dev/stderr"; exit 1 }
    printf "%s: %d calls, %d instructions, %.0f per call\n", name, calls, total, total / calls
  }' "$out"
