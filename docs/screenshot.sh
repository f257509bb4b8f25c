#!/bin/bash
# Takes the screenshots of docs/: starts the window program under Xvfb on a
# 1920 x 1080 screen (the main window maximised, its page drawn at the scale
# that fits), drives it with xdotool and photographs the whole screen with
# ImageMagick:
#   docs/screenshot.png   the 1961-09-30 7:09 chart (zone 8, 121.31 / 25.03)
#                         entered through the birth data dialog;
#   docs/progression.png  its secondary progression to 1991-09-30: the
#                         bi-wheel and the contact table;
#   docs/lunations.png    the lunation table from 2024-01-15 and the chart of
#                         its first new moon;
#   docs/modern.png       the 1961 chart in 展示 > 盤面風格 > 現代, 淺色;
#   docs/modern-dark.png  the same in 現代, 深色.
# Run from the repository root after building:
#   xvfb-run -a -s '-screen 0 1920x1080x24' docs/screenshot.sh
# Coordinates below are logical pixels of a 96 dpi screen; S scales them
# (S=2 on a 3840 x 2160 screen gives the same pictures at twice the pixels).
set -euo pipefail
S=${S:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/data"
# Settings, chart folder and library of its own: the user's (the last chart
# opened at start, the windows remembered) neither change the pictures nor
# are changed by them.
own=$(mktemp -d)
export XDG_CONFIG_HOME=$own/config XDG_DATA_HOME=$own/data XDG_CACHE_HOME=$own/cache
QT_SCALE_FACTOR=$S "$root/build/app/xingheng" & pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$own"' EXIT
sleep 2
xdotool search --sync --name "星衡占星程式" >/dev/null

click() { xdotool mousemove $(($1 * S)) $(($2 * S)) click 1; sleep 0.4; }
menu() { click "$1" 8; click "$1" "$2"; sleep 0.8; }  # menu at x, item at y
# Moves the window of the given caption to logical x y; sets DX DY to it
# and WH to its logical height.
place() {
  local w
  w=$(xdotool search --sync --name "$1" | head -1)
  xdotool windowmove "$w" $(($2 * S)) $(($3 * S)); sleep 0.5
  DX=$2; DY=$3
  eval "$(xdotool getwindowgeometry --shell "$w")"
  WH=$((HEIGHT / S))
}
field() {  # x y text, relative to the window placed last
  xdotool mousemove $(((DX + $1) * S)) $(((DY + $2) * S)) click --repeat 3 1
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 -- "$3"
  sleep 0.3; xdotool key Escape  # closes a completion list, if any
}
shot() {  # file: the whole screen
  sleep 1.5
  import -window root "$root/docs/$1"
  echo "wrote docs/$1"
}

# 輸入資料 > 輸入命盤: the 1961 chart typed into the birth data dialog.
birth() {
menu 30 30
place "請 輸 入 命 盤 資 料" 1470 600
field 188 20 "測試"
field 188 52 "台北"
field 184 83 1961
field 176 116 9
field 176 148 30
field 176 179 7
field 242 179 09
field 176 255 8
field 196 303 121.31
field 196 343 25.03
click $((DX + 340)) $((DY + 288))
}
birth
shot screenshot.png
click $((DX + 339)) $((DY + 352))  # 取 消

# The modern style in its light and dark palettes: the program started
# again with the look chosen in a settings folder of its own.
modern() {
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
for look in "light modern.png" "dark modern-dark.png"; do
  set -- $look
  conf=$(mktemp -d)
  mkdir -p "$conf/XingHeng"
  printf '[wheel]\nstyle=modern\npalette=%s\n' "$1" > "$conf/XingHeng/xingheng.conf"
  XDG_CONFIG_HOME=$conf QT_SCALE_FACTOR=$S "$root/build/app/xingheng" & pid=$!
  sleep 2
  xdotool search --sync --name "星衡占星程式" >/dev/null
  birth
  click $((DX + 339)) $((DY + 352))  # 取 消: the chart alone
  shot "$2"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  rm -rf "$conf"
done
QT_SCALE_FACTOR=$S "$root/build/app/xingheng" & pid=$!
sleep 2
xdotool search --sync --name "星衡占星程式" >/dev/null
# The 1961 chart again: the progression below is of it.
birth
click $((DX + 339)) $((DY + 352))  # 取 消
}
modern

# 推運 > 次限法 to 1991-09-30 7:09, zone 8.
menu 158 86
place "推運 — 輸入 年月日時" 1580 600
field 175 93 1991
field 175 133 9
field 175 173 30
field 151 213 7
field 231 213 09
field 175 261 8
click $((DX + 120)) $((DY + 313))
place "^交角 — " 1150 560
shot progression.png
click $((DX + 259)) $((DY + WH - 22))  # 結束, below the table

# 展示 > 朔望計算 from 2024-01-15, then the first new moon drawn.
menu 120 127
place "朔望計算 — 輸入 年月日時" 1580 600
field 176 60 2024
field 176 92 1
field 176 124 15
field 152 164 0
field 232 164 0
field 168 212 8
field 168 244 121.31
field 168 284 25.03
click $((DX + 88)) $((DY + 328))
place "朔望表" 1500 560
click $((DX + 60)) $((DY + 55))
click $((DX + 152)) $((DY + 420))
shot lunations.png

