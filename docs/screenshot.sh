#!/bin/bash
# Takes docs/screenshot.png: starts the window program under Xvfb, enters the
# 1961-09-30 7:09 chart (zone 8, 121.31 / 25.03) through the birth data
# dialog with xdotool and photographs the screen with ImageMagick.
# Run from the repository root after building:  xvfb-run -a -s '-screen 0 1600x1000x24' docs/screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/data"
"$root/build/app/xingheng" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
main=$(xdotool search --sync --name "星衡占星程式" | head -1)
# Menu 輸入資料 > 輸入命盤.
xdotool mousemove 30 8 click 1; sleep 0.5
xdotool mousemove 45 30 click 1; sleep 1
dialog=$(xdotool search --sync --name "請 輸 入 命 盤 資 料" | head -1)
xdotool windowmove "$dialog" 700 0; sleep 0.5
field() {  # x y text, relative to the dialog
  xdotool mousemove $((700 + $1)) "$2" click --repeat 3 1
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 "$3"
  sleep 0.3; xdotool key Escape  # closes a completion list, if any
}
field 188 20 "測試"
field 188 52 "台北"
field 184 83 1961
field 176 116 9
field 176 148 30
field 176 179 7
field 272 179 09
field 176 227 8
field 196 275 121.31
field 196 315 25.03
xdotool mousemove $((700 + 340)) 260 click 1; sleep 1
xdotool mousemove 1200 800
sleep 0.5
sleep 2
import -window root /tmp/xingheng-screen.png
convert /tmp/xingheng-screen.png -crop 1150x490+0+0 +repage "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
