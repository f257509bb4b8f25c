# xingheng-cli natal without birth data: the start-up chart of the present
# moment in Taipei (121.31, 25.03, zone 8, "現在時間").
execute_process(COMMAND ${CLI} natal OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
string(REGEX MATCH "\\[header\\]\n [0-9]+ / [0-9]+ / [0-9]+ [^\n]*<-8 >\n 121.31   25.03 \n現在時間  Taipei\n\\[List1\\]\n"
       header "${out}")
if(header STREQUAL "")
  message(SEND_ERROR "start-up header not found in:\n${out}")
endif()
foreach(section List1 List2 List3)
  string(FIND "${out}" "[${section}]" at)
  if(at EQUAL -1)
    message(SEND_ERROR "section [${section}] missing")
  endif()
endforeach()

# The start-up moment is the Taipei clock's whatever the computer's zone:
# run in New York and in Auckland, the header shows the date and hour of
# universal time plus 8 hours (read before and after, for a run across the
# turn of an hour).
function(taipei_clock out)
  string(TIMESTAMP now "%s" UTC)
  math(EXPR taipei "${now} + 8 * 3600")
  execute_process(COMMAND date -u -d @${taipei} "+ %Y / %-m / %-d   %-H" OUTPUT_VARIABLE clock
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${clock}" PARENT_SCOPE)
endfunction()
foreach(tz America/New_York Pacific/Auckland)
  taipei_clock(before)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=${tz} ${CLI} natal OUTPUT_VARIABLE out
                  RESULT_VARIABLE rc)
  taipei_clock(after)
  string(REGEX MATCH "\\[header\\]\n([^\n]*)\n" line "${out}")
  set(line "${CMAKE_MATCH_1}")
  string(REGEX MATCH "^ [0-9]+ / [0-9]+ / [0-9]+   [0-9]+" shown "${line}")
  if(NOT shown STREQUAL before AND NOT shown STREQUAL after)
    message(SEND_ERROR "TZ=${tz}: header '${line}' is not the Taipei clock '${before}'")
  endif()
endforeach()

# -h is --help for every command as for the program.
foreach(command natal terms library place save open batch)
  execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE long RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CLI} ${command} -h OUTPUT_VARIABLE short ERROR_VARIABLE err
                  RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT short STREQUAL long OR NOT err STREQUAL "")
    message(SEND_ERROR "${command} -h: exit status ${rc2}, '${err}', not the --help text")
  endif()
endforeach()
