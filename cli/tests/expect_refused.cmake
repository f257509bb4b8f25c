# Runs the command of a case "words|argument;argument…" of a bad-input test:
# it must exit with status 2 and its message on standard error must hold the
# words. QUIET: it must print nothing on standard output either. TIMEOUT n:
# the run is stopped after n seconds (and fails).
function(expect_refused case)
  cmake_parse_arguments(PARSE_ARGV 1 opt "QUIET" "TIMEOUT" "")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} words)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 run)
  set(limit)
  if(DEFINED opt_TIMEOUT)
    set(limit TIMEOUT ${opt_TIMEOUT})
  endif()
  execute_process(COMMAND ${CLI} ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
                  ${limit})
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${run}: exit status ${rc}, expected 2")
  endif()
  string(FIND "${err}" "${words}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${run}: message '${err}' lacks '${words}'")
  endif()
  if(opt_QUIET AND NOT out STREQUAL "")
    message(SEND_ERROR "${run}: printed: ${out}")
  endif()
endfunction()
