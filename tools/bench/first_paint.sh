#!/bin/sh
# The window's first painted chart beside a minimal Qt window's: runs the
# start-up probe (build/tools/xingheng-first-paint) RUNS times (15 by
# default) in turn with its two minimal windows (--minimal: one widget
# filled white; --minimal-text: the same with a line of Chinese in Qt's
# default font), each shown maximised on the X display $DISPLAY (an Xvfb
# of 1920x1080 for the README's figures), and prints for each the median
# wall time and CPU time from the start of main to the first paint and the
# median resident memory at that paint, then the ratios to the minimal
# window's. Settings are read from a new, empty folder, so that every run
# starts as a first start does. With BEFORE (another build's probe, say
# the program before a change) it is run in the same turns and told too.
#   DISPLAY=:N tools/bench/first_paint.sh [BUILD_DIR] [RUNS] [BEFORE]
set -e
build=${1:-build}
runs=${2:-15}
probe=$(cd "$build/tools" && pwd)/xingheng-first-paint
before=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME="$dir/config"
cd "$(dirname "$0")/../../data"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
i=0
while [ $i -lt "$runs" ]; do
  "$probe" --minimal 2> /dev/null | sed 's/^/blank /'
  "$probe" --minimal-text 2> /dev/null | sed 's/^/text /'
  "$probe" 2> /dev/null | sed 's/^/ours /'
  [ -z "$before" ] || "$before" 2> /dev/null | grep '^XingHeng' | sed 's/^/before /'
  i=$((i + 1))
done > "$dir/runs.txt"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
whos="blank text ours"
[ -z "$before" ] || whos="$whos before"
for who in $whos; do
  grep "^$who " "$dir/runs.txt" |
    sed 's/.*first paint \([0-9.]*\) ms after start (\([0-9.]*\) ms of CPU), resident \([0-9.]*\) MB.*/\1 \2 \3/' > "$dir/$who.txt"
  for k in 1 2 3; do cut -d' ' -f$k "$dir/$who.txt" | median > "$dir/$who.$k"; done
done
name() { case $1 in blank) echo "minimal Qt window";; text) echo "minimal Qt window with a line of text";; ours) echo "XingHeng";; before) echo "XingHeng before";; esac; }
for who in $whos; do
  echo "$(name $who): first paint $(cat "$dir/$who.1") ms ($(cat "$dir/$who.2") ms of CPU), resident $(cat "$dir/$who.3") MB (medians of $runs)"
done
for peer in blank text; do
  awk -v w="$(cat "$dir/ours.1")" -v c="$(cat "$dir/ours.2")" -v m="$(cat "$dir/ours.3")" \
      -v pw="$(cat "$dir/$peer.1")" -v pc="$(cat "$dir/$peer.2")" -v pm="$(cat "$dir/$peer.3")" -v n="$(name $peer)" \
      'BEGIN { printf "against the %s: %.2fx the wall time, %.2fx the CPU time, %+.1f MB\n", n, w / pw, c / pc, m - pm }'
done
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
