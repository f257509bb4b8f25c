cmake_policy(SET CMP0007 NEW)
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
    "離現代太遠|--year=7000"
    "unknown option|--colour=red"
    "--scale|--scale=0")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 option)
  execute_process(COMMAND ${CLI} natal ${base} ${option} OUTPUT_VARIABLE out ERROR_VARIABLE err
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

# A moment beyond the reach of the orbital elements is the input's fault,
# not planet.dat's: the same for a transit, a lunation chart and a period.
foreach(run "transit;${base};--t-year;7000" "lunation-chart;--jd;0" "period-contacts;${base};--jd;0")
  execute_process(COMMAND ${CLI} ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${run}: exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "離現代太遠" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${run}: message '${err}' does not blame the moment")
  endif()
endforeach()
