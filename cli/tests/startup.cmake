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
