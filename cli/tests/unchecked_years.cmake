# Charts of the accepted years outside 1600..2400 are computed (exit status
# 0, the chart printed) with one line on standard error saying their
# positions are not checked; charts inside say nothing. The note belongs to
# the program's own ephemeris: a precise chart of those years says nothing
# on standard error and names the library's analytic ephemeris in its
# header instead.
set(base --name X --place Y --month 3 --day 1 --hour 12 --minute 0 --zone 1 --long 12.30 --lat 41.54)
set(note "注意：西元 1600 到 2400 年以外的星位未經核對，僅供參考")
foreach(case "1|natal;${base};--year;1500" "1|natal;${base};--year;-2786"
             "1|natal;${base};--year;6749" "1|transit;${base};--year;1961;--t-year;2500"
             "1|lunation-chart;--jd;2000000.5" "0|natal;${base};--year;1961"
             "0|lunation-chart;--jd;2460320.99924" "0|natal;${base};--year;1500;--precise"
             "0|transit;${base};--year;1961;--t-year;2500;--precise"
             "0|lunation-chart;--jd;2000000.5;--precise")
  string(SUBSTRING "${case}" 0 1 expected)
  string(SUBSTRING "${case}" 2 -1 run)
  execute_process(COMMAND ${CLI} ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[List1\\]")
    message(SEND_ERROR "${run}: exit status ${rc}, no chart: ${err}")
  endif()
  # (The files of swe-standard-data draw them where that package is installed.)
  if(EXISTS "${EPHE_DIR}/sepl_12.se1")
    set(drawn_by "瑞士長期星曆表")
  else()
    set(drawn_by "瑞士解析星曆")
  endif()
  if(run MATCHES "--precise" AND NOT out MATCHES "${drawn_by}")
    message(SEND_ERROR "${run}: no line naming ${drawn_by}")
  endif()
  string(REGEX MATCHALL "${note}" notes "${err}")
  list(LENGTH notes count)
  if(NOT count EQUAL expected)
    message(SEND_ERROR "${run}: ${count} notes on standard error, expected ${expected}: '${err}'")
  endif()
endforeach()

# The listings over many moments say it too, once, when any of them (or the
# natal chart) falls outside; beyond the years every chart takes they are
# refused.
set(natal1500 --name X --place Y --year 1500 --month 3 --day 1 --hour 12 --minute 0 --zone 1
              --long 12.30 --lat 41.54)
set(second1500 ${OUT_DIR}/unchecked_years_second_1500.txt)
file(WRITE ${second1500} "B\r\nRome\r\n1500\r\n3\r\n1\r\n12\r\n0\r\n 12.30 \r\n 41.54 \r\n 1 \r\n")
foreach(case "1|0|timeline;${natal1500};--from-year;1961;--to-year;1961;--to-month;3"
             "1|0|lunations;--year;1550" "1|0|periods;${natal1500}"
             "0|0|lunations;--year;1990" "0|0|lunations;--year;1550;--precise"
             "1|0|dignities;${natal1500}" "1|0|rulers;${natal1500}" "1|0|patterns;${natal1500}"
             "1|0|profections;${natal1500}" "1|0|firdaria;${natal1500}" "1|0|grid;${natal1500}"
             "1|0|solar-arc;${natal1500};--list;--to-age;2" "1|0|natal;${natal1500};--time-unknown"
             "1|0|grid;${base};--year;1961;--second;${second1500}"
             "0|0|dignities;${natal1500};--precise" "0|0|grid;${base};--year;1961"
             "1|0|composite;${natal1500};--second;${CMAKE_CURRENT_LIST_DIR}/second_chart.txt"
             "1|0|composite;${base};--year;1961;--second;${second1500}"
             "0|0|composite;${base};--year;1961;--second;${CMAKE_CURRENT_LIST_DIR}/second_chart.txt"
             "0|2|lunations;--year;6749;--month;12"
             "0|2|timeline;${natal1500};--from-year;6749;--to-year;6750")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts expected expected_rc)
  execute_process(COMMAND ${CLI} ${parts} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REGEX MATCHALL "${note}" notes "${err}")
  list(LENGTH notes count)
  if(NOT rc EQUAL expected_rc OR NOT count EQUAL expected)
    message(SEND_ERROR "${parts}: exit status ${rc}, ${count} notes: '${err}'")
  endif()
  if(rc EQUAL 2 AND NOT err MATCHES "-2786 到 6749")
    message(SEND_ERROR "${parts}: refused without the years: '${err}'")
  endif()
endforeach()
