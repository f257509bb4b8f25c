# xingheng-cli natal --png/--svg/--pdf: the three files are written, the PNG
# at the size of 600 x 600 user units at 96 dpi times --scale.
set(dir ${OUT_DIR}/render)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
# Run as from a plain terminal (no session runtime folder): nothing on
# standard error.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR
                        ${CLI} natal --year 1961 --month 9 --day 30 --hour 7 --minute 09
                        --zone 8 --long 121.31 --lat 25.03 --scale 2 --png ${dir}/c.png
                        --svg ${dir}/c.svg --pdf ${dir}/c.pdf
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}: ${err}")
endif()
if(NOT err STREQUAL "")
  message(SEND_ERROR "standard error not empty: ${err}")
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
# Every text names an installed family first and ends on the generic serif.
string(REGEX MATCHALL "font-family=\"[^\"]*\"" families "${svg}")
list(REMOVE_DUPLICATES families)
if(families STREQUAL "")
  message(SEND_ERROR "c.svg names no font family")
endif()
foreach(f ${families})
  if(NOT f MATCHES "^font-family=\"'([^']+)'.*, serif\"$")
    message(SEND_ERROR "c.svg: ${f} does not name a family and serif")
    continue()
  endif()
  execute_process(COMMAND fc-list "${CMAKE_MATCH_1}" family OUTPUT_VARIABLE installed)
  if(installed STREQUAL "")
    message(SEND_ERROR "c.svg: the family ${CMAKE_MATCH_1} is not installed")
  endif()
endforeach()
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

# Image files are written the safe way: through a link to its target, never
# over a read-only file, and on a full disk (a small tmpfs, when the tests
# run as the superuser) exit status 1 with the reason, the old file whole
# and no temporary file left. (A full disk once left an empty SVG or PDF
# with exit status 0 and a truncated PNG.)
set(chart --year 1961 --month 9 --day 30 --hour 7 --minute 09 --zone 8 --long 121.31 --lat 25.03)
file(WRITE ${dir}/target.png "old")
file(CREATE_LINK target.png ${dir}/link.png SYMBOLIC)
execute_process(COMMAND ${CLI} natal ${chart} --png ${dir}/link.png OUTPUT_QUIET
                ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${dir}/target.png linked LIMIT 4 HEX)
if(NOT rc EQUAL 0 OR NOT IS_SYMLINK ${dir}/link.png OR NOT linked STREQUAL "89504e47")
  message(SEND_ERROR "PNG through a link: exit status ${rc} ${err}, target starts ${linked}")
endif()
file(WRITE ${dir}/ro.svg "old")
file(CHMOD ${dir}/ro.svg PERMISSIONS OWNER_READ)
execute_process(COMMAND ${CLI} natal ${chart} --svg ${dir}/ro.svg OUTPUT_QUIET
                ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${dir}/ro.svg kept)
if(NOT rc EQUAL 1 OR NOT err MATCHES "唯讀" OR NOT kept STREQUAL "old")
  message(SEND_ERROR "read-only SVG: exit status ${rc}, message '${err}', file '${kept}'")
endif()

# /dev/full stands for a full disk without the superuser: each kind of file
# exits 1 with the reason.
foreach(kind png svg pdf)
  execute_process(COMMAND ${CLI} natal ${chart} --${kind} /dev/full OUTPUT_QUIET
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "磁碟已滿")
    message(SEND_ERROR "${kind} to /dev/full: exit status ${rc}, message '${err}'")
  endif()
endforeach()

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(full ${dir}/full)
file(MAKE_DIRECTORY ${full})
set(mounted FALSE)
if(uid STREQUAL "0")
  execute_process(COMMAND mount -t tmpfs -o size=16k tmpfs ${full} RESULT_VARIABLE mrc
                  OUTPUT_QUIET ERROR_QUIET)
  if(mrc EQUAL 0)
    set(mounted TRUE)
  endif()
endif()
if(mounted)
  foreach(kind png svg pdf)
    file(WRITE ${full}/c.${kind} "old")
    execute_process(COMMAND ${CLI} natal ${chart} --scale 4 --${kind} ${full}/c.${kind}
                    OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
    file(READ ${full}/c.${kind} kept)
    file(GLOB left ${full}/.*)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "磁碟已滿" OR NOT kept STREQUAL "old" OR left)
      message(SEND_ERROR "${kind} on a full disk: exit status ${rc}, message '${err}', "
                         "file '${kept}', left '${left}'")
    endif()
  endforeach()
  execute_process(COMMAND umount ${full})
else()
  message(STATUS "full disk not tried: mounting a small tmpfs needs the superuser")
endif()

# timeline --png/--svg/--pdf: the picture of the span, as wide as its month
# rows and as tall as its rows (one twelfth of a year here: a few dozen).
execute_process(COMMAND ${CLI} timeline ${chart} --from-year 2027 --from-month 3 --from-day 1
                        --to-year 2027 --to-month 3 --to-day 31 --png ${dir}/t.png
                        --svg ${dir}/t.svg --pdf ${dir}/t.pdf
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(SEND_ERROR "timeline pictures: exit status ${rc} ${err}, printed '${out}'")
endif()
file(READ ${dir}/t.png png LIMIT 24 HEX)
string(SUBSTRING "${png}" 0 16 sig)
string(SUBSTRING "${png}" 32 8 w)
string(SUBSTRING "${png}" 40 8 h)
math(EXPR width "0x${w}")
math(EXPR height "0x${h}")
if(NOT sig STREQUAL "89504e470d0a1a0a" OR width LESS 1200 OR height LESS 300 OR height GREATER 3000)
  message(SEND_ERROR "timeline PNG header ${png}: ${width} x ${height}")
endif()
file(READ ${dir}/t.svg svg)
string(FIND "${svg}" "星曆: 本程式星曆" at)
if(at EQUAL -1)
  message(SEND_ERROR "t.svg lacks its title and ephemeris")
endif()
execute_process(COMMAND ${CLI} timeline ${chart} --precise --from-year 2027 --from-month 3
                        --from-day 1 --to-year 2027 --to-month 3 --to-day 31 --svg ${dir}/tp.svg
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${dir}/tp.svg svg)
string(FIND "${svg}" "星曆: 精密星曆" at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  message(SEND_ERROR "timeline --precise --svg: exit status ${rc} ${err}, no 精密星曆 in its title")
endif()
file(READ ${dir}/t.pdf pdf LIMIT 4 HEX)
if(NOT pdf STREQUAL "25504446")
  message(SEND_ERROR "t.pdf is not a PDF file")
endif()

# The [header] section is the chart's own header lines, the same with and
# without a picture: a name and place too long for the page are printed
# smaller or cut with "…" on the wheel (in each canvas's own measure), but
# listed whole.
set(name 這是一個非常長的名字用來測試表頭是否被截斷的情形再加一些字)
set(place 臺北市中正區重慶南路一段一二二號總統府前面的廣場)
set(long_chart natal --name ${name} --place ${place} --year 1961 --month 9 --day 30 --hour 7
               --minute 09 --zone 8 --long 121.31 --lat 25.03)
execute_process(COMMAND ${CLI} ${long_chart} OUTPUT_VARIABLE plain RESULT_VARIABLE rc1)
execute_process(COMMAND ${CLI} ${long_chart} --png ${dir}/long.png OUTPUT_VARIABLE drawn RESULT_VARIABLE rc2)
string(FIND "${plain}" "[List1]" at)
string(SUBSTRING "${plain}" 0 ${at} plain_header)
string(FIND "${drawn}" "[List1]" at)
string(SUBSTRING "${drawn}" 0 ${at} drawn_header)
string(FIND "${plain_header}" "\n${name}  ${place}\n" whole)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR whole EQUAL -1 OR NOT plain_header STREQUAL drawn_header)
  message(SEND_ERROR "long name: exit status ${rc1} ${rc2}, headers\n${plain_header}\n${drawn_header}")
endif()
