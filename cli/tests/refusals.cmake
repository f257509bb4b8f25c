include(${CMAKE_CURRENT_LIST_DIR}/expect_refused.cmake)
cmake_policy(SET CMP0007 NEW)
# What cannot be meant is refused on the command line as in the dialogs: a
# year, month, day, hour or minute with a fraction, a zone, longitude or
# latitude whose minutes reach 60, and a day its month does not have (2027/2/29
# once gave the chart of 1 March under that date). Each case: the command and
# its options, then the words the message must hold; exit status 2, nothing
# printed.
set(base "--name X --place Y --year 1961 --month 9 --day 30 --hour 7 --minute 09 --zone 8 --long 121.31 --lat 25.03")
set(refused ${OUT_DIR}/refusals_latitude_75.txt)
file(WRITE ${refused} "B\r\nKaohsiung\r\n1975\r\n3\r\n21\r\n14\r\n05\r\n 120.17 \r\n 22.75 \r\n 8 \r\n")
set(fraction ${OUT_DIR}/refusals_year_fraction.txt)
file(WRITE ${fraction} "B\r\nKaohsiung\r\n1975.5\r\n3\r\n21\r\n14\r\n05\r\n 120.17 \r\n 22.37 \r\n 8 \r\n")
set(bad_orbs ${OUT_DIR}/refusals_orbs.txt)
file(WRITE ${bad_orbs} "name = x\nchart.trine = much\n")
set(cases
    "natal ${base} --orbs=nosuch|nosuch"
    "transit ${base} --sidereal=nosuch|lahiri, de-luce"
    "grid ${base} --orbs=${bad_orbs}|第 2 行"
    "transit ${base} --contact-orbs|--orbs"
    "natal ${base} --year=1961.5|「出生年(2001)」"
    "natal ${base} --month=9.5|「出生月份」"
    "natal ${base} --day=30.5|「出生日期」"
    "natal ${base} --hour=7.5|「時間(24小時單位)」"
    "natal ${base} --minute=9.5|「分」"
    "natal ${base} --zone=8.75|「時區」"
    "natal ${base} --long=121.75|「經度」"
    "natal ${base} --lat=25.75|「緯度」"
    "natal ${base} --lat=-25.60|「緯度」"
    "transit ${base} --t-year=2003.5|「輸入 年」"
    "transit ${base} --t-minute=25.5|「分」"
    "transit ${base} --t-zone=8.75|「時區」"
    "transit ${base} --t-year=2027 --t-month=2 --t-day=29|「輸入 日」的資料無法使用。\n請輸入: 日期數字 1 至該月的天數 (2027 年 2 月沒有 29 日)"
    "progress ${base} --t-year=2003 --t-month=4 --t-day=31|4 月沒有 31 日"
    "progress ${base} --t-month=6.5|「輸入 月」"
    "solar-arc ${base} --t-month=6.5|「輸入 月」"
    "composite ${base}|--second"
    "davison ${base} --second ${refused}|「緯度」"
    "marks ${base} --second ${fraction}|第二張命盤"
    "solar-arc ${base} --list --to-age=121|「結束歲數」"
    "solar-arc ${base} --list --from-age=50 --to-age=40|「結束歲數」"
    "solar-arc ${base} --list --from-age=x|「起始歲數」"
    "solar-arc ${base} --to-age=40|--list"
    "solar-arc ${base} --list --png=x.png|--list"
    "solar-arc ${base} --list --scale=2|不畫圖 (--scale)"
    "solar-arc ${base} --list --style=modern|不畫圖 (--style)"
    "solar-arc ${base} --list --palette=dark|不畫圖 (--palette)"
    "solar-arc ${base} --list --t-year=2001|--t-year"
    "return ${base} --t-year=2003 --t-month=2 --t-day=30 --t-long=121.31 --t-lat=25.03|「輸入 日期」"
    "return ${base} --t-long=121.31 --t-lat=25.75|「緯度」"
    "return ${base} --t-long=121.75 --t-lat=25.03|「經度」"
    "return ${base} --t-year=2003.5 --t-long=121.31 --t-lat=25.03|「輸入 年」"
    "lunations --year=2024 --month=1.5|「輸入 月」"
    "lunations --year=2024 --zone=8.6|「時區」"
    "lunations --year=2024 --lat=25.75|「緯度」"
    "lunation-chart --jd=2460320.99924 --long=121.75|「經度」"
    "transit --chart ${fraction}|「出生年(2001)」"
    "synastry ${base} --second ${refused}|「緯度」"
    "synastry ${base} --second ${fraction}|第二張命盤"
    "natal ${base} --lang fr|unknown language: fr"
    "natal ${base} --lang=EN|unknown language: EN"
    "natal ${base} --lang|--lang needs a language"
    "midpoints ${base} --time-unknown|midpoints 需要出生時間")
foreach(case ${cases})
  string(FIND "${case}" "|" bar REVERSE)
  string(SUBSTRING "${case}" 0 ${bar} command)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 words)
  separate_arguments(parts UNIX_COMMAND "${command}")
  drop_replaced(parts ${parts})
  execute_process(COMMAND ${CLI} ${parts} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${parts}: exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "${words}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${parts}: message '${err}' lacks '${words}'")
  endif()
  if(NOT out STREQUAL "")
    message(SEND_ERROR "${parts}: printed: ${out}")
  endif()
endforeach()

# Minutes below 60 and whole numbers written with a point pass.
foreach(ok "natal ${base} --lat=25.59 --zone=5.30 --year=1961.0"
           "transit ${base} --t-year=2024 --t-month=2 --t-day=29")
  separate_arguments(parts UNIX_COMMAND "${ok}")
  drop_replaced(parts ${parts})
  execute_process(COMMAND ${CLI} ${parts} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${ok}: exit status ${rc}: ${err}")
  endif()
endforeach()

# A repeated --lang is refused like every other repeated option (the cases
# above keep only the last of a repeated option, so it stands apart).
separate_arguments(natal UNIX_COMMAND "natal ${base}")
foreach(twice "--lang;en;--lang=zh_CN" "--lang=en;--lang;en")
  execute_process(COMMAND ${CLI} ${natal} ${twice} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "option given more than once: --lang" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
    message(SEND_ERROR "natal ${twice}: status ${rc}, message '${err}', printed '${out}'")
  endif()
endforeach()
