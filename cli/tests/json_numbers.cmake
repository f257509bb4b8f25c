# The numbers of --json belong to the chart shown: the lunation chart's
# ChartJD is its moment (no natal arrays, as no natal chart takes part), and
# the harmonic chart gives its own longitudes and equal cusps.
execute_process(COMMAND ${CLI} lunation-chart --jd 2460320.99911858 --long 121.31 --lat 25.03 --json
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lunation-chart exit status ${rc}: ${err}")
endif()
string(FIND "${out}" "\"ChartJD\": 2460320.99911858," at)
if(at EQUAL -1)
  message(SEND_ERROR "lunation-chart --json: ChartJD is not the chart's moment:\n${out}")
endif()
string(FIND "${out}" "\"NatalJD\"" at)
if(NOT at EQUAL -1)
  message(SEND_ERROR "lunation-chart --json lists natal numbers of no natal chart:\n${out}")
endif()

execute_process(COMMAND ${CLI} harmonic --number 4 --year 1961 --month 9 --day 30 --hour 7
                        --minute 09 --zone 8 --long 121.31 --lat 25.03 --json
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "harmonic exit status ${rc}: ${err}")
endif()
string(FIND "${out}" "\"HarmonicCusp\": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]" at)
if(at EQUAL -1)
  message(SEND_ERROR "harmonic --json: equal cusps missing:\n${out}")
endif()
# Natal Sun 186.55490517655454 times 4, less two turns.
string(REGEX MATCH "\"HarmonicLon\": \\[26\\.2196207062" lon "${out}")
if(lon STREQUAL "")
  message(SEND_ERROR "harmonic --json: harmonic Sun missing:\n${out}")
endif()

# Every command that lists takes --json and gives JSON (each checked by
# CMake's own reader) with what its text lists.
set(birth --name X --place Y --year 1990 --month 6 --day 22 --hour 18 --minute 56 --zone 8
          --long 121.31 --lat 25.03)
foreach(case "place|0|Taipei;--limit;2" "lunar|gregorian|--year;2023;--month;2;--leap;--day;1"
             "terms|0|--year;2024" "lunations|lune2|--year;2024;--month;1;--day;15"
             "periods|List3|${birth}"
             "zone|rule|--place;Taipei;--year;1990;--month;1;--day;1;--hour;1;--minute;1")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts command member)
  execute_process(COMMAND ${CLI} ${command} ${parts} --json OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  string(JSON value ERROR_VARIABLE bad GET "${out}" ${member})
  if(command STREQUAL "zone" AND err MATCHES "needs Qt")
    continue()  # a build without the time zone database
  endif()
  if(NOT rc EQUAL 0 OR bad)
    message(SEND_ERROR "${command} --json: exit status ${rc}, ${bad}: ${err}\n${out}")
  endif()
endforeach()
