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
