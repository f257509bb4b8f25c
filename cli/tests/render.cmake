# xingheng-cli natal --png/--svg/--pdf: the three files are written, the PNG
# at the size of 600 x 600 user units at 96 dpi times --scale.
set(dir ${OUT_DIR}/render)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${CLI} natal --year 1961 --month 9 --day 30 --hour 7 --minute 09
                        --zone 8 --long 121.31 --lat 25.03 --scale 2 --png ${dir}/c.png
                        --svg ${dir}/c.svg --pdf ${dir}/c.pdf
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
# PNG signature and the IHDR width and height (600 units at 10.90034 and
# 10.88 twips, 192 dpi: 872.0272 and 870.4 pixels, rounded up).
file(READ ${dir}/c.png png LIMIT 24 HEX)
string(SUBSTRING "${png}" 0 16 sig)
string(SUBSTRING "${png}" 32 16 size)
if(NOT sig STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000036900000367")
  message(SEND_ERROR "PNG header ${png}: expected 873 x 871")
endif()
file(READ ${dir}/c.svg svg)
string(FIND "${svg}" "<svg" at)
if(at EQUAL -1)
  message(SEND_ERROR "c.svg is not an SVG file")
endif()
string(FIND "${svg}" "121.31" coords)
if(coords EQUAL -1)
  message(SEND_ERROR "c.svg lacks the header text 121.31")
endif()
file(READ ${dir}/c.pdf pdf LIMIT 4 HEX)
if(NOT pdf STREQUAL "25504446")  # %PDF
  message(SEND_ERROR "c.pdf is not a PDF file")
endif()
# A file that cannot be written: exit status 1 and a message.
execute_process(COMMAND ${CLI} natal --year 1961 --month 9 --day 30 --hour 7 --minute 09
                        --zone 8 --long 121.31 --lat 25.03 --png ${dir}/missing/c.png
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "PNG")
  message(SEND_ERROR "unwritable PNG: exit status ${rc}, message '${err}'")
endif()
