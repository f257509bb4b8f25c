#!/bin/sh
# Makes the reference positions (once) and runs the fit or the accuracy check.
#   run.sh planet-dat BUILD_DIR   fits and writes data/planet.dat
#   run.sh accuracy BUILD_DIR     prints the accuracy table of data/planet.dat
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
what=$1
build=$(cd "$2" && pwd)
tmp=$build/tmp
mkdir -p "$tmp"

if ! command -v npm >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq nodejs npm
fi
if [ ! -d "$here/node_modules/astronomia" ] || [ ! -d "$here/node_modules/astronomy-engine" ]; then
  (cd "$here" && npm install --no-audit --no-fund --silent)
fi

# reference FILE FROM TO COUNT SEED: made again when the script changed.
reference() {
  sum="$(cat "$here/reference.mjs" "$here/package-lock.json" | cksum) $2 $3 $4 $5"
  if [ ! -s "$tmp/$1" ] || [ "$(cat "$tmp/$1.sum" 2>/dev/null)" != "$sum" ]; then
    echo "reference positions $2-$3 ($4 moments) -> $tmp/$1"
    node "$here/reference.mjs" "$tmp/$1.part" "$2" "$3" "$4" "$5"
    mv "$tmp/$1.part" "$tmp/$1"
    echo "$sum" > "$tmp/$1.sum"
  fi
}

case $what in
  planet-dat)
    reference ref-fit-1900-2100.txt 1900 2100 6000 0 &
    reference ref-fit-1600-2400.txt 1600 2400 4000 3 &
    wait
    # Smallest largest errors over 1900-2100; 1600-2400 at a fifth of the
    # weight keeps the file sound over the longer span.
    "$build/tools/fit-planets/fit-planets" fit "$tmp/planet.dat" \
      "$tmp/ref-fit-1900-2100.txt" "$tmp/ref-fit-1600-2400.txt:0.2"
    cp "$tmp/planet.dat" "$root/data/planet.dat"
    ;;
  accuracy)
    reference ref-check-1900-2100.txt 1900 2100 3000 1 &
    reference ref-check-1600-2400.txt 1600 2400 4000 2 &
    wait
    # The table also goes to tmp/accuracy.md (make accuracy shows it).
    status=0
    "$build/tools/fit-planets/accuracy-check" "$root/data/planet.dat" \
      1900-2100 "$tmp/ref-check-1900-2100.txt" 1600-2400 "$tmp/ref-check-1600-2400.txt" \
      > "$tmp/accuracy.md" || status=$?
    # The precise positions (精密星曆) against the same reference: at its
    # universal time as charts are drawn, and at its terrestrial time.
    "$build/tools/fit-planets/accuracy-check" --precise \
      1900-2100 "$tmp/ref-check-1900-2100.txt" 1600-2400 "$tmp/ref-check-1600-2400.txt" \
      > "$tmp/accuracy-precise.md" || status=$?
    "$build/tools/fit-planets/accuracy-check" --precise-tt \
      1900-2100 "$tmp/ref-check-1900-2100.txt" 1600-2400 "$tmp/ref-check-1600-2400.txt" \
      > "$tmp/accuracy-precise-tt.md" || status=$?
    cat "$tmp/accuracy.md"
    echo
    echo "Precise positions (精密星曆), universal time:"
    cat "$tmp/accuracy-precise.md"
    echo
    echo "Precise positions (精密星曆), terrestrial time:"
    cat "$tmp/accuracy-precise-tt.md"
    exit $status
    ;;
  *) echo "usage: run.sh planet-dat|accuracy BUILD_DIR" >&2; exit 2 ;;
esac
