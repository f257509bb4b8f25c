cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/expect_refused.cmake)
# Bad input to xingheng-cli: the birth data dialog's message on standard
# error, nothing on standard output, exit status 2. One case per line: the
# expected words of the message, then the option that replaces the good one.
set(base --name X --place Y --year 1961 --month 9 --day 30 --hour 7 --minute 09 --zone 8
         --long 121.31 --lat 25.03)
set(cases
    "「出生年(2001)」|--year="
    "「出生月份」|--month=九"
    "「分」|--minute=  "
    "「時區」|--zone=8h"
    "「經度」|--long=121.31E"
    "「緯度」|--lat=90"
    "「緯度」|--lat=-91"
    "-2786 到 6749|--year=7000"
    "-2786 到 6749|--year=-2787"
    "unknown option|--colour=red"
    "--scale 須為 0.1 到 20|--scale=0"
    "--scale 須為 0.1 到 20|--scale=0.09"
    "--scale 須為 0.1 到 20|--scale=1e-300"
    "--scale 須為 0.1 到 20|--scale=21"
    "unknown house system|--houses=placid"
    "unknown added point|--points=chiron,,fortune"
    "unknown added point|--points=")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 option)
  drop_replaced(others ${base} ${option})
  execute_process(COMMAND ${CLI} natal ${others} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${option}: exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "${words}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${option}: message '${err}' lacks '${words}'")
  endif()
  if(NOT out STREQUAL "")
    message(SEND_ERROR "${option}: printed a chart: ${out}")
  endif()
endforeach()

# A moment the precise ephemeris cannot reach is bad input, not a failure.
drop_replaced(run natal ${base} --year=6000 --precise)
execute_process(COMMAND ${CLI} ${run} OUTPUT_VARIABLE out
                ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${err}" "瑞士星曆庫只能計算" at)
if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
  message(SEND_ERROR "--precise in 6000: exit status ${rc}, message '${err}'")
endif()

# A chart file that cannot be used is bad input too: the open dialog's
# message (the file and the reason), exit status 2, for open, --chart and
# --second alike.
set(short ${OUT_DIR}/bad_input_nine_lines.txt)
file(WRITE ${short} "a\r\nb\r\n1961\r\n9\r\n30\r\n7\r\n9\r\n121.31\r\n25.03\r\n")
set(missing ${OUT_DIR}/bad_input_no_such_chart.txt)
file(REMOVE ${missing})
foreach(run "open;${short}" "transit;--chart;${short}" "synastry;${base};--second;${short}"
            "open;${missing}")
  execute_process(COMMAND ${CLI} ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${run}: exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "無法開啟檔案 ${OUT_DIR}/bad_input_" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${run}: message '${err}' does not name the file")
  endif()
  if(NOT out STREQUAL "")
    message(SEND_ERROR "${run}: printed: ${out}")
  endif()
endforeach()

# The natal chart and the second chart each come from one source: a second
# source is refused, not passed over unread.
foreach(case "只能來自 --chart、--library-id 或出生資料選項之一|natal;--library-id;1;--year;1975"
             "只能來自 --chart、--library-id 或出生資料選項之一|transit;--chart;${short};${base}"
             "只能來自 --chart、--library-id 或出生資料選項之一|pillars;--chart;${short};--library-id;1"
             "只能來自 --second 或 --second-library-id 之一|synastry;${base};--second;${short};--second-library-id;1"
             "只能來自 --second 或 --second-library-id 之一|grid;${base};--second;${short};--second-library-id;1")
  expect_refused("${case}" QUIET)
endforeach()

# A name or place of more than one line (or with a tab) is refused by every
# command that takes birth options: it once went into the library and broke
# its list and its export to chart files. Nothing is made, not even the
# library file of a refused add.
set(dir ${OUT_DIR}/bad_input_lines)
file(REMOVE_RECURSE ${dir})
foreach(case "--name 不可含換行|natal;${base};--name;A\nB"
             "--place 不可含換行|transit;${base};--place;Taipei\r"
             "--name 不可含換行|library;add;--db;${dir}/c.sqlite;${base};--name;A\tB"
             "--name 不可含換行|save;${dir}/c.txt;${base};--name;A\nB")
  expect_refused("${case}" QUIET)
endforeach()
if(EXISTS ${dir})
  message(SEND_ERROR "a refused name made ${dir}")
endif()

# A moment beyond the years a chart is computed for is the input's fault,
# not planet.dat's: the same for a transit, a lunation chart and a period.
foreach(case "「輸入 年」|transit;${base};--t-year;7000"
             "「儒略日」|lunation-chart;--jd;0"
             "「儒略日」|lunation-chart;--jd;5000000"
             "離現代太遠|period-contacts;${base};--jd;0")
  expect_refused("${case}")
endforeach()

# Files that are not regular files are refused before anything is read (the
# atlas /dev/zero once read until memory ran out, a FIFO blocked for ever),
# each with its reason; exit status 2.
set(fifo ${OUT_DIR}/bad_input_fifo)
file(REMOVE ${fifo})
execute_process(COMMAND mkfifo ${fifo})
foreach(case "這是裝置|place;Taipei;--atlas;/dev/zero"
             "具名管道|place;Taipei;--atlas;${fifo}"
             "這是一個目錄|place;Taipei;--atlas;${OUT_DIR}"
             "找不到這個檔案|place;Taipei;--atlas;${OUT_DIR}/no_such_atlas.tsv"
             "具名管道|open;${fifo}"
             "這是裝置|open;/dev/zero"
             "這是一個目錄|transit;--chart;${OUT_DIR}"
             "具名管道|composite;${base};--second;${fifo}"
             "這是一個目錄|davison;${base};--second;${OUT_DIR}"
             "具名管道|marks;${base};--second;${fifo}"
             "這是一個目錄|grid;${base};--second;${OUT_DIR}"
             "具名管道|dignities;--chart;${fifo}"
             "這是一個目錄|patterns;--chart;${OUT_DIR}"
             "命盤資料庫不是一般檔案|rulers;--library-id;1;--db;${fifo}")
  expect_refused("${case}" QUIET TIMEOUT 20)
endforeach()
file(REMOVE ${fifo})

# A value that gives nonsense is refused before anything is drawn: exit
# status 2, the field in the message, and no image file. (A month of 1e7
# once listed phases of the year -249191676054 with exit status 0, and
# lunation-chart --long 200 drew a chart that lunations refused.)
set(png ${OUT_DIR}/bad_input_refused.png)
foreach(case "「輸入 月」|lunations;--year;2024;--month;1e7;--day;1"
             "「輸入 日」|lunations;--year;2024;--month;1;--day;1e9"
             "「輸入 月」|lunations;--year;2024;--month;99999;--day;1"
             "「輸入 月」|lunations;--year;2024;--month;-99999;--day;1"
             "「經度」|lunations;--long;200"
             "「經度」|lunation-chart;--jd;2460320.99924;--long;200;--png;${png}"
             "「緯度」|lunation-chart;--jd;2460320.99924;--lat;-90;--png;${png}"
             "「儒略日」|lunation-chart;--jd;1e300;--png;${png}"
             "「出生年(2001)」|natal;${base};--year;6750;--png;${png}"
             "「出生年(2001)」|natal;${base};--year;-2787;--png;${png}"
             "「輸入 年」|transit;${base};--t-year;-3000;--png;${png}"
             "結束年不可早於起始年|eclipses;--from-year;2025;--to-year;2024"
             "最多列出 500 年|eclipses;--from-year;1500;--to-year;2100"
             "2999 年之間|eclipses;--from-year;2990;--to-year;3001"
             "--to-year|eclipses;--from-year;2024"
             "0 到 150|profections;--to-age;151"
             "0 到 150|profections;--age;-1"
             "不可小於|profections;--from-age;5;--to-age;3"
             "0 到 150|profections;${base};--age;nan"
             "0 到 150|profections;${base};--age;1.5"
             "須為整數|eclipses;--from-year;inf;--to-year;2024"
             "須為整數|eclipses;--from-year;2024;--to-year;2024.5"
             "「起始歲數」|solar-arc;${base};--list;--from-age;1e308"
             "「結束歲數」|solar-arc;${base};--list;--to-age;nan"
             "須為 1 或 2|composite;${base};--second;${CMAKE_CURRENT_LIST_DIR}/second_chart.txt;--against;3"
             "須為 1 或 2|marks;${base};--second;${CMAKE_CURRENT_LIST_DIR}/second_chart.txt;--against;1.5"
             "unexpected argument|lunations;--year;2024;--eclipses;x"
             "不與 --from-age|profections;${base};--age;3;--from-age;1"
             "不與 --from-age|profections;${base};--to-age;5;--age;3"
             "「出生年(2001)」|firdaria;${base};--year;6750"
             "不畫圖|natal;${base};--time-unknown;--png;${png}"
             "不畫圖|natal;${base};--time-unknown;--style;modern"
             "不用 --houses|natal;${base};--time-unknown;--houses;koch"
             "不用 --points|natal;${base};--time-unknown;--points;fortune"
             "noon 或 sunrise|natal;${base};--time-unknown;--time-unknown-at;dusk"
             "同用|natal;${base};--time-unknown-at;sunrise"
             "返照圖需要出生時間|return;${base};--time-unknown;--t-long;121.31;--t-lat;25.03"
             "返照圖需要出生時間|return;--chart;${CMAKE_CURRENT_LIST_DIR}/time_unknown_chart.txt;--t-long;121.31;--t-lat;25.03"
             "rulers 需要出生時間|rulers;${base};--time-unknown"
             "patterns 需要出生時間|patterns;--chart;${CMAKE_CURRENT_LIST_DIR}/time_unknown_chart.txt"
             "balance 需要出生時間|balance;${base};--time-unknown;--png;${png}"
             "法達需要出生時間|firdaria;${base};--time-unknown"
             "小限需要出生時間|profections;${base};--time-unknown"
             "不用附加點|dignities;${base};--points;chiron"
             "不用附加點|rulers;${base};--points;fortune"
             "不用附加點|patterns;${base};--points;lilith"
             "不用附加點|balance;${base};--points;chiron;--png;${png}"
             "不用附加點|midpoints;${base};--points;true-node"
             "不用附加點|stars;${base};--points;fortune"
             "太陽弧年表|solar-arc;${base};--list;--time-unknown"
             "midpoints 需要出生時間|midpoints;${base};--time-unknown"
             "unknown option|pillars;${base};--time-unknown"
             "同用|transit;${base};--time-unknown-at;sunrise"
             "太陽不升起|transit;--year;1961;--month;12;--day;21;--hour;7;--minute;09;--zone;1;--long;15.00;--lat;78.00;--time-unknown;--time-unknown-at;sunrise")
  file(REMOVE ${png})
  expect_refused("${case}" QUIET)
  if(EXISTS ${png})
    message(SEND_ERROR "${case}: wrote ${png}")
  endif()
endforeach()

# An argument that is not UTF-8 never reaches a chart file or JSON.
set(saved ${OUT_DIR}/bad_input_not_utf8.txt)
file(REMOVE ${saved})
foreach(run "natal --json --name" "save '${saved}' --name" "place")
  execute_process(COMMAND sh -c "exec \"$0\" ${run} \"$(printf 'x\\377y')\"" ${CLI}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${run} (not UTF-8): exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "UTF-8" at)
  if(at EQUAL -1 OR NOT out STREQUAL "")
    message(SEND_ERROR "${run} (not UTF-8): message '${err}', printed '${out}'")
  endif()
endforeach()
if(EXISTS ${saved})
  message(SEND_ERROR "save wrote a chart file from an argument that is not UTF-8")
endif()

# The timeline's days: a day that does not exist, a span that runs backward
# or is too long (two years with the Moon), a day that is not a whole number; nothing is printed.
foreach(case "開始日期不存在|--from-month=2;--from-day=30"
             "結束日期不存在|--to-month=13"
             "不可早於|--from-year=2027;--to-year=2026"
             "最長一百年|--from-year=2000;--to-year=2101"
             "含太陰時期間最長兩年|--moon;--from-year=2027;--to-year=2030"
             "整數|--to-day=1.5")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 words)
  list(SUBLIST parts 1 -1 options)
  execute_process(COMMAND ${CLI} timeline ${base} ${options} OUTPUT_VARIABLE out
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "timeline ${options}: exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "${words}" at)
  if(at EQUAL -1 OR NOT out STREQUAL "")
    message(SEND_ERROR "timeline ${options}: message '${err}' lacks '${words}' or printed '${out}'")
  endif()
endforeach()

# A chart file that may not be read is a fault of the environment, not of
# the input: exit status 1 with the reason (tried as the user nobody when
# the tests run as the superuser).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(RUNUSER runuser)
if(uid STREQUAL "0" AND RUNUSER)
  set(secret ${OUT_DIR}/bad_input_secret.txt)
  file(WRITE ${secret} "a\r\nb\r\n1961\r\n9\r\n30\r\n7\r\n9\r\n121.31\r\n25.03\r\n8\r\n")
  file(CHMOD ${secret} PERMISSIONS OWNER_READ OWNER_WRITE)
  execute_process(COMMAND ${RUNUSER} -u nobody -- ${CLI} open ${secret}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(err MATCHES "沒有讀取權限")
    if(NOT rc EQUAL 1 OR NOT out STREQUAL "")
      message(SEND_ERROR "unreadable chart file: exit status ${rc}, printed '${out}'")
    endif()
  elseif(NOT err MATCHES "Permission denied|cannot execute|No such file")
    message(SEND_ERROR "unreadable chart file: exit status ${rc}, message '${err}'")
  endif()
  file(REMOVE ${secret})
endif()

# Standard output that cannot take what is printed (a full disk) is a
# failure of the environment: exit status 1 and the reason, never 0 with the
# listing lost.
set(aaf ${OUT_DIR}/bad_input_full_disk.aaf)
file(WRITE ${aaf} "#A93:X,*,*,30.9.1961,7:09,Taipei,*\n#B93:2437572.464583,25n03,121e31,8he,0\n")
string(REPLACE ";" " " birth "${base}")
foreach(run "natal ${birth}" "natal --json ${birth}" "--help" "terms --year 2024" "batch ${aaf}")
  execute_process(COMMAND sh -c "exec \"$0\" ${run} > /dev/full" ${CLI}
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "無法寫出標準輸出 / cannot write standard output")
    message(SEND_ERROR "${run} > /dev/full: exit status ${rc}, message '${err}'")
  endif()
endforeach()

# An option given twice is refused: which value was meant cannot be told.
foreach(case "--year|natal;${base};--year;1962" "--precise|natal;${base};--precise;--precise"
             "--threads|batch;--threads;1;--threads=2;x.aaf" "--db|library;list;--db;a;--db;b")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts option)
  execute_process(COMMAND ${CLI} ${parts} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "option given more than once: ${option}")
    message(SEND_ERROR "${parts}: exit status ${rc}, '${err}', '${out}'")
  endif()
endforeach()

# Help texts speak of what is printed in the user's words, not the names of
# the windows' parts ([Form5], [List1]).
foreach(cmd natal transit progress tertiary solar-arc synastry composite davison marks return harmonic save open place zone lunar pillars
            terms lunations eclipses profections firdaria lunation-chart periods period-contacts library batch timeline
            grid dignities rulers patterns midpoints stars)
  execute_process(COMMAND ${CLI} ${cmd} --help OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR out MATCHES "\\[(Form|List|lune)[0-9]\\]|\\[header\\]|\\[clock\\]")
    message(SEND_ERROR "${cmd} --help: exit status ${rc}, or a part's name: ${out}")
  endif()
endforeach()

# A loop of links named as a file is bad input (exit status 2), as a file
# that is not there.
execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink loop_b ${OUT_DIR}/loop_a)
execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink loop_a ${OUT_DIR}/loop_b)
foreach(case "符號連結太多層|open;${OUT_DIR}/loop_a" "符號連結太多層|place;Taipei;--atlas;${OUT_DIR}/loop_a"
             "符號連結太多層|transit;--chart;${OUT_DIR}/loop_a")
  expect_refused("${case}" QUIET)
endforeach()
