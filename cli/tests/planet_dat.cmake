# Something in place of planet.dat in the current folder (a folder, a
# pipe) is told with its reason, exit status 1 (the program's data, not the
# user's input), and no other planet.dat is taken instead.
set(dir ${OUT_DIR}/planet_dat)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/folder/planet.dat ${dir}/pipe)
execute_process(COMMAND mkfifo ${dir}/pipe/planet.dat)
foreach(case folder:目錄 pipe:具名管道)
  string(REPLACE ":" ";" parts ${case})
  list(GET parts 0 where)
  list(GET parts 1 reason)
  execute_process(COMMAND ${CLI} natal --year 1961 --month 9 --day 30 --hour 7 --minute 09
                          --zone 8 --long 121.31 --lat 25.03
                  WORKING_DIRECTORY ${dir}/${where}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "planet.dat 無法讀取" OR NOT err MATCHES "${reason}")
    message(SEND_ERROR "${where}: exit status ${rc}, message '${err}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${dir})

# The precise ephemeris's files: one that is a named pipe, cut short or
# not the library's at all is told at once with its own message (exit
# status 1), not waited on for ever nor blamed on the year.
if(EXISTS ${EPHE_DIR}/sepl_18.se1 AND EXISTS ${EPHE_DIR}/semo_18.se1 AND EXISTS ${EPHE_DIR}/seas_18.se1)
  foreach(case "sepl_18.se1|fifo|具名管道" "semo_18.se1|fifo|具名管道" "seas_18.se1|fifo|具名管道"
               "sepl_18.se1|cut|不完整或已損壞" "semo_18.se1|cut|不完整或已損壞"
               "sepl_18.se1|text|不完整或已損壞")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 how)
    list(GET parts 2 words)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    file(COPY ${DATA_DIR}/planet.dat ${EPHE_DIR}/sepl_18.se1 ${EPHE_DIR}/semo_18.se1
              ${EPHE_DIR}/seas_18.se1 DESTINATION ${dir})
    file(REMOVE ${dir}/${file})
    if(how STREQUAL "fifo")
      execute_process(COMMAND mkfifo ${dir}/${file})
    elseif(how STREQUAL "cut")
      file(READ ${EPHE_DIR}/${file} head LIMIT 3000 HEX)
      string(REGEX REPLACE "(..)" "\\\\x\\1" head "${head}")
      execute_process(COMMAND printf "${head}" OUTPUT_FILE ${dir}/${file})
    else()
      file(WRITE ${dir}/${file} "not an ephemeris file at all\n")
    endif()
    execute_process(COMMAND ${CLI} natal --year 1961 --month 9 --day 30 --hour 7 --minute 09
                            --zone 8 --long 121.31 --lat 25.03 --precise --points chiron
                    WORKING_DIRECTORY ${dir} OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE rc TIMEOUT 20)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "${words}")
      message(SEND_ERROR "${file} ${how}: exit status ${rc}, message '${err}'")
    endif()
  endforeach()
  file(REMOVE_RECURSE ${dir})
endif()
