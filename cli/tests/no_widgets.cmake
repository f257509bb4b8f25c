# Checks that xingheng-cli loads no Qt Widgets: not among the libraries it
# names (readelf's NEEDED), nor among those they load in turn (ldd).
#   CLI  the built program
cmake_minimum_required(VERSION 3.25)
find_program(READELF readelf REQUIRED)
find_program(LDD ldd REQUIRED)
execute_process(COMMAND ${READELF} -d ${CLI} OUTPUT_VARIABLE needed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${CLI} failed (${rc})")
endif()
if(NOT needed MATCHES "libQt6Gui")
  # The check would pass on a program it did not read.
  message(FATAL_ERROR "${CLI} names no libQt6Gui: not the program with pictures\n${needed}")
endif()
execute_process(COMMAND ${LDD} ${CLI} OUTPUT_VARIABLE loaded RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${CLI} failed (${rc})")
endif()
foreach(text "${needed}" "${loaded}")
  if(text MATCHES "libQt6(Widgets|PrintSupport)[^ \n]*")
    message(FATAL_ERROR "xingheng-cli loads ${CMAKE_MATCH_0}:\n${text}")
  endif()
endforeach()
message(STATUS "xingheng-cli loads no Qt Widgets")
