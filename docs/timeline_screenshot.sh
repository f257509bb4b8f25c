#!/bin/bash
# Takes docs/timeline.png: the window 推運 > 流年時間表 of the start-up chart
# (the present moment in Taipei) over the year from today, on a 1920x1080
# screen. Run from the repository root after building:
#   xvfb-run -a -s '-screen 0 1920x1080x24' docs/timeline_screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/data"
"$root/build/app/xingheng" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
xdotool search --sync --name "星衡占星程式" >/dev/null
xdotool mousemove 158 8 click 1; sleep 0.7    # 推運
xdotool mousemove 210 128 click 1; sleep 2.5  # 流年時間表
import -window root -crop 1800x1000+0+0 +repage "$root/docs/timeline.png"
