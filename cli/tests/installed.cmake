# The installed program started outside the data folder (as from a desktop
# menu) finds planet.dat beside it in share/xingheng and computes the chart,
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
if(NOT EXISTS ${PREFIX}/share/xingheng/planet.dat)
  message(FATAL_ERROR "planet.dat not installed in ${PREFIX}/share/xingheng")
endif()
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${PREFIX}/bin/xingheng-cli natal --year 1961 --month 9 --day 30 --hour 7
                        --minute 09 --zone 8 --long 121.31 --lat 25.03
                WORKING_DIRECTORY ${elsewhere}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed xingheng-cli failed (${rc}): ${err}")
endif()
string(FIND "${out}" "太陽   天秤辰06度33分    -02 36" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the Sun of 1961-09-30 7:09 is missing from:\n${out}")
endif()
# ... and atlas.tsv there too, for the place list of the birth data dialog.
execute_process(COMMAND ${PREFIX}/bin/xingheng-cli place 台北
                WORKING_DIRECTORY ${elsewhere}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed xingheng-cli place failed (${rc}): ${err}")
endif()
string(FIND "${out}" "Asia/Taipei" at)
if(at EQUAL -1)
  message(FATAL_ERROR "台北 is missing from the installed atlas:\n${out}")
endif()
# ... and, with Debian's swe-basic-data installed, the precise chart of the
# installed program says its files drew it (nothing of them is copied).
if(EXISTS ${EPHE_DIR}/sepl_18.se1)
  execute_process(COMMAND ${PREFIX}/bin/xingheng-cli natal --year 1961 --month 9 --day 30 --hour 7
                          --minute 09 --zone 8 --long 121.31 --lat 25.03 --precise --json
                  WORKING_DIRECTORY ${elsewhere}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${out}" "\"Ephemeris\": \"swiss-ephemeris\"" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the installed precise chart is not from the files (${rc}): ${err}\n${out}")
  endif()
endif()
