#!/usr/bin/env bash
# Builds the Debian package (make deb), installs it with apt-get, runs the
# installed xingheng-cli and window program from /usr/bin in a temporary
# folder outside the source tree, validates the installed desktop entry and
# AppStream file, and removes the package again (also when a step fails).
# Usage: tools/package/test_deb.sh [BUILD_FOLDER]   (make test-deb)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo

make -C "$root" deb BUILD="$build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/xingheng_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "test_deb: $deb was not built" >&2; exit 1; }

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 remove -y -qq xingheng >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb"
installed=1

fail() { echo "test_deb: $*" >&2; exit 1; }
[ "$(command -v xingheng-cli)" = /usr/bin/xingheng-cli ] || fail "xingheng-cli is not /usr/bin/xingheng-cli"
[ "$(command -v xingheng)" = /usr/bin/xingheng ] || fail "xingheng is not /usr/bin/xingheng"

# The programs run from a folder without planet.dat, with a home of their
# own (their settings and chart library are not the user's).
cd "$work"
export HOME=$work
out=$(/usr/bin/xingheng-cli natal --year 1961 --month 9 --day 30 --hour 7 --minute 9 \
        --zone 8 --long 121.31 --lat 25.03)
case $out in
  *"太陽   天秤辰06度33分    -02 36"*) ;;
  *) fail "the Sun of 1961-09-30 7:09 is missing from the installed xingheng-cli's chart:
$out" ;;
esac
# The precise chart draws on swe-basic-data's files, a dependency of the package.
/usr/bin/xingheng-cli natal --year 1961 --month 9 --day 30 --hour 7 --minute 9 \
  --zone 8 --long 121.31 --lat 25.03 --precise >/dev/null || fail "the precise chart failed"
for page in xingheng xingheng-cli; do
  man -w "$page" >/dev/null || fail "no manual page for $page"
done

# The window program still runs after five seconds: it neither crashed nor
# stopped (timeout's status 124 is the sign that it ran until stopped).
set +e
QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/xingheng 2>"$work/window.err"
rc=$?
set -e
[ "$rc" = 124 ] || fail "the window program ended with status $rc:
$(cat "$work/window.err")"

appstreamcli validate --no-net /usr/share/metainfo/io.github.xingheng.XingHeng.metainfo.xml
desktop-file-validate /usr/share/applications/io.github.xingheng.XingHeng.desktop
for size in 48 128 256; do
  [ -f /usr/share/icons/hicolor/${size}x${size}/apps/io.github.xingheng.XingHeng.png ] ||
    fail "the ${size}x${size} icon is not installed"
done
echo "test_deb: $(basename "$deb") installs, runs and validates"
