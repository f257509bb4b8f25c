#!/bin/bash
# Takes docs/language_LANG.png: the main window in each language of
# 展示 > 語言 (zh_TW, zh_HK, zh_CN, en) with that menu open, under Xvfb on a
# 1920 x 1080 screen. Each run has settings of its own in a temporary
# folder, so the user's own choice is left alone.
# Run from the repository root after building:
#   xvfb-run -a -s '-screen 0 1920x1080x24' docs/languages_screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
cd "$root/data"
for lang in zh_TW zh_HK zh_CN en; do
  mkdir -p "$config/XingHeng"
  printf '[ui]\nlanguage=%s\n' "$lang" > "$config/XingHeng/xingheng.conf"
  XDG_CONFIG_HOME=$config "$root/build/app/xingheng" & pid=$!
  xdotool search --sync --pid $pid >/dev/null
  sleep 3
  # 展示, the menu bar's third menu (narrower in English), then its last
  # entry 語言 opened: Up from no entry is the last one.
  x=122; [ "$lang" = en ] && x=100
  xdotool mousemove $x 8 click 1; sleep 0.8
  xdotool key Up; sleep 0.3; xdotool key Right; sleep 1
  import -window root -crop 1000x620+0+0 "$root/docs/language_$lang.png"
  echo "wrote docs/language_$lang.png"
  kill $pid; wait $pid 2>/dev/null || true
done
