cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/expect_refused.cmake)
# Bad input to the calendar commands and to the clock of the birth time:
# exit status 2, the reason on standard error, nothing printed.
set(base --name X --place Y --year 1961 --month 9 --day 30 --hour 7 --minute 09 --zone 8
         --long 121.31 --lat 25.03)
set(no_zone --name X --place Y --year 1961 --month 9 --day 30 --hour 7 --minute 09
            --long 121.31 --lat 25.03)
set(short ${OUT_DIR}/calendar_bad_input_nine_lines.txt)
file(WRITE ${short} "a\r\nb\r\n1961\r\n9\r\n30\r\n7\r\n9\r\n121.31\r\n25.03\r\n")
foreach(case "zone, lmt 或 solar|natal;${base};--clock;noon"
             "「經度」|natal;${no_zone};--clock;lmt;--long;東經121"
             "時不用 --zone|natal;${base};--clock;lmt"
             "時不用 --zone|pillars;${no_zone};--zone;abc;--clock;solar"
             "真太陽時可用的經度|pillars;${no_zone};--month;2;--day;14;--clock;solar;--long;-180"
             "命盤檔已有時區|pillars;--chart;${short};--clock;lmt"
             "需要出生資料|pillars;--clock;solar"
             "23 或 midnight|pillars;${base};--zi;22"
             "1600 到 2400|pillars;${base};--year;1500"
             "1600 到 2400|terms;--year;1599"
             "整數|terms;--year;2024.5"
             "需要 --year / --year is required|terms;--zone;8"
             "需要 --day / --day is required|lunar;--year;2023;--month;1"
             "1901至2099|lunar;--year;1900;--month;1;--day;1"
             "1901至2099|lunar;--year;2100;--month;1;--day;1"
             "--place 或 --tz 之一|zone;--place;Taipei;--tz;Asia/Tokyo;--year;1961;--month;9;--day;30;--hour;7;--minute;9"
             "-12 到 14|terms;--year;2024;--zone;15"
             "-12 到 14|terms;--year;2024;--zone;8h"
             "00 到 59|terms;--year;2024;--zone;8.75"
             "00 到 59|terms;--year;2024;--zone;-3.60")
  expect_refused("${case}" QUIET)
endforeach()

# The years lunar --help names are the years it takes.
execute_process(COMMAND ${CLI} lunar --help OUTPUT_VARIABLE help)
execute_process(COMMAND ${CLI} lunar --year 1901 --month 1 --day 1 RESULT_VARIABLE first)
execute_process(COMMAND ${CLI} lunar --year 2099 --month 12 --day 1 RESULT_VARIABLE last)
string(FIND "${help}" "(1901 到 2099" zh)
string(FIND "${help}" "(1901 to 2099" en)
if(zh EQUAL -1 OR en EQUAL -1 OR NOT first EQUAL 0 OR NOT last EQUAL 0)
  message(SEND_ERROR "lunar: the help's years (${zh}, ${en}) or 1901 (${first}) and 2099 (${last})")
endif()
