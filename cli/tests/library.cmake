cmake_policy(SET CMP0007 NEW)
# The chart library from the command line, on a fresh file in OUT_DIR:
# add, list, find, import (each record told), export and import again,
# --db before or after the subcommand, --library-id in place of the birth
# options, batch from the library and from a file, and the messages for a
# database that cannot be used.
set(dir ${OUT_DIR}/library_cli)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
set(db ${dir}/charts.sqlite)
set(birth --name 測試 --place Taipei --year 1961 --month 9 --day 30 --hour 7 --minute 09 --zone 8
          --long 121.31 --lat 25.03)

function(run expect_rc)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "${ARGN}: exit status ${rc}, expected ${expect_rc}: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
function(expect text words)
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "'${text}' lacks '${words}'")
  endif()
endfunction()

run(0 library --db ${db} add ${birth} --tags 客戶)
expect("${out}" "added\t1")
run(0 library add --db ${db} ${birth})
expect("${out}" "already in the library\t1")

file(WRITE ${dir}/in.aaf
     "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n#B93:*,49n05,8e11,1he,0\n#ZNAM:CET\n"
     "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
     "#A93:Unknown,Time,m,*,*,Bern,CH\n#B93:*,46n57,7e26,1he,0\n")
file(WRITE ${dir}/in.csv "name,place,year,month,day,hour,minute,zone,longitude,latitude\n"
                         "李四,台中,1980,1,2,3,04,8,120.40,24.09\n")
run(0 library import ${dir}/in.aaf ${dir}/in.csv --db ${db})
expect("${out}" "imported\t2\tTobias Ferber\tin.aaf 第 1 筆")
expect("${out}" "imported\t3\tPaul Cezanne")
expect("${out}" "skipped\t-\t\tin.aaf 第 3 筆 (第 6 行)\t出生日期不明")
expect("${out}" "imported\t4\t李四\tin.csv 第 2 行")
expect("${out}" "imported 3, skipped 1")

# A path that cannot be read is told in its line, the rest imported, exit 2.
run(2 library --db ${db} import ${dir}/missing.aaf ${dir}/in.csv)
expect("${out}" "skipped\t-\t\t${dir}/missing.aaf\t")
expect("${out}" "imported 0, skipped 2")

# A chart file whose birth field cannot be used is told on its one line.
file(WRITE ${dir}/fraction.txt "王五\r\n台中\r\n1980.5\r\n1\r\n2\r\n3\r\n04\r\n 120.40 \r\n 24.09 \r\n 8 \r\n")
run(2 library --db ${db} import ${dir}/fraction.txt)
expect("${out}" "skipped\t-\t\t${dir}/fraction.txt\t「出生年(2001)」的資料無法使用。 請輸入: ")
string(REGEX MATCHALL "[^\n]+" rows "${out}")
list(LENGTH rows n)
if(NOT n EQUAL 2)
  message(SEND_ERROR "import of one chart file printed ${n} lines: ${out}")
endif()

run(0 library --db ${db} find Kandel)
expect("${out}" "2\tTobias Ferber\tKandel/Pfalz, D\t1970/9/27 11:04\t1.00\t8.11\t49.05\t")
run(0 library --db ${db} list --sort date)
string(REGEX MATCHALL "[^\n]+" rows "${out}")
list(GET rows 0 first)
expect("${first}" "Paul Cezanne")

# An export to an empty name is a mistyped option (exit status 2), and
# nothing is written before it is told.
foreach(form aaf csv charts)
  set(other aaf)
  if(form STREQUAL "aaf")
    set(other csv)
  endif()
  run(2 library --db ${db} export --${other} ${dir}/empty.${other} --${form}=)
  expect("${err}" "--${form} 需要檔名 / needs a file name")
endforeach()
if(EXISTS ${dir}/empty.aaf OR EXISTS ${dir}/empty.csv)
  message(SEND_ERROR "an export with an empty file name wrote ${dir}/empty.aaf")
endif()

# Every export imported into another library gives the same charts.
run(0 library --db ${db} export --aaf ${dir}/out.aaf --csv ${dir}/out.csv --charts ${dir}/out)
expect("${out}" "exported 4 charts")
foreach(form out.aaf out.csv out)
  run(0 library --db ${dir}/${form}.sqlite import ${dir}/${form})
  expect("${out}" "imported 4, skipped 0")
  run(0 batch --db ${dir}/${form}.sqlite)
  string(REGEX REPLACE "\"id\":[0-9]+," "" again "${out}")
  run(0 batch --db ${db})
  string(REGEX REPLACE "\"id\":[0-9]+," "" first "${out}")
  # The order of the records follows the ids of each library.
  string(REGEX MATCHALL "[^\n]+" a "${again}")
  string(REGEX MATCHALL "[^\n]+" b "${first}")
  list(SORT a)
  list(SORT b)
  if(NOT a STREQUAL b)
    message(SEND_ERROR "${form}: the charts computed after the round trip differ")
  endif()
endforeach()

# --library-id gives the chart of the birth options.
run(0 natal ${birth} --json)
set(direct "${out}")
run(0 natal --library-id 1 --db ${db} --json)
if(NOT out STREQUAL direct)
  message(SEND_ERROR "natal --library-id differs from the birth options")
endif()
run(0 synastry --db ${db} --library-id 1 --second-library-id 2)
expect("${out}" "[Form5]")
# The aspect grid of the same two charts: the natal points across.
run(0 grid --db ${db} --library-id 1 --second-library-id 2)
expect("${out}" "\t中天\t東昇\n")
# The relationship charts take both charts from the library; one the
# library does not hold is refused.
run(0 davison --db ${db} --library-id 1 --second-library-id 2 --json)
expect("${out}" "\"ChartJD\"")
run(0 composite --db ${db} --library-id 1 --second-library-id 2 --against 1)
expect("${out}" "[Form5]")
run(2 marks --db ${db} --library-id 1 --second-library-id 99)
expect("${err}" "沒有編號 99")
run(2 natal --db ${db} --library-id 99)
expect("${err}" "沒有編號 99")

# The time lords of a chart file or a library chart are those of its birth
# options; one kept without its birth time is refused as the options are.
run(0 save ${dir}/lords.txt ${birth})
foreach(cmd "profections" "profections;--age;30" "firdaria;--json")
  run(0 ${cmd} ${birth})
  set(direct "${out}")
  run(0 ${cmd} --chart ${dir}/lords.txt)
  set(file "${out}")
  run(0 ${cmd} --db ${db} --library-id 1)
  if(NOT file STREQUAL direct OR NOT out STREQUAL direct)
    message(SEND_ERROR "${cmd} of the chart file or the library differs from the birth options")
  endif()
endforeach()
run(2 profections --chart ${CMAKE_CURRENT_LIST_DIR}/time_unknown_chart.txt)
expect("${err}" "小限需要出生時間")
run(2 firdaria --chart ${CMAKE_CURRENT_LIST_DIR}/time_unknown_chart.txt)
expect("${err}" "法達需要出生時間")
run(2 firdaria --chart ${dir}/lords.txt --year 1961)
expect("${err}" "只能來自")

# Batch of a file: one line per record, errors as lines, status 2.
run(2 batch ${dir}/in.aaf --threads 2)
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines n)
if(NOT n EQUAL 3)
  message(SEND_ERROR "batch printed ${n} lines, expected 3")
endif()
list(GET lines 2 third)
expect("${third}" "{\"id\":3,\"name\":\"in.aaf 第 3 筆 (第 6 行)\",\"error\":")
# Files in turn, a missing one among them: the ids run on through all.
run(2 batch ${dir}/in.aaf ${dir}/missing.aaf ${dir}/in.aaf)
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines n)
if(NOT n EQUAL 7)
  message(SEND_ERROR "batch of three files printed ${n} lines, expected 7")
endif()
list(GET lines 3 fourth)
expect("${fourth}" "{\"id\":4,\"name\":\"${dir}/missing.aaf\",\"error\":")
list(GET lines 6 last)
expect("${last}" "{\"id\":7,\"name\":\"in.aaf 第 3 筆 (第 6 行)\",\"error\":")

run(0 library --db ${db} remove 4)
run(2 library --db ${db} remove 4)
expect("${err}" "沒有編號 4")

# A file that is not a library, and one of a newer program.
file(WRITE ${dir}/junk.sqlite "this is not a database, only some text that is long enough to be read as a header page by the database engine, but it is not one at all, nothing of it")
run(1 library --db ${dir}/junk.sqlite list)
expect("${err}" "已損壞")
run(0 library --db ${dir}/new.sqlite add ${birth})
execute_process(COMMAND sqlite3 ${dir}/new.sqlite "PRAGMA user_version = 9" RESULT_VARIABLE rc)
if(rc EQUAL 0)
  run(1 library --db ${dir}/new.sqlite list)
  expect("${err}" "較新版本")
endif()
# The chart files still work beside a broken library.
run(0 save ${dir}/chart.txt ${birth})

# A mistyped --db is told (bad input, exit status 2); only add and import
# make a new library file.
# An empty path would be a library in memory, whose charts are lost.
foreach(cmd "library;list" "library;find;Kandel" "library;export;--csv;${dir}/x.csv"
            "library;remove;1" "batch" "natal;--library-id;1")
  run(2 ${cmd} --db ${dir}/typo.sqlite)
  expect("${err}" "找不到命盤資料庫檔案")
  if(EXISTS ${dir}/typo.sqlite)
    message(SEND_ERROR "${cmd} made the mistyped library file")
  endif()
endforeach()
run(2 library add ${birth} --db=)
expect("${err}" "沒有指定命盤資料庫檔案")
run(0 library add ${birth} --db ${dir}/typo.sqlite)
# A mistyped subcommand makes no library file either.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${dir}/xdg ${CLI} library lst
                RESULT_VARIABLE rc ERROR_VARIABLE err)
expect("${err}" "unknown subcommand: library lst")
if(NOT rc EQUAL 2 OR EXISTS ${dir}/xdg)
  message(SEND_ERROR "library lst: exit status ${rc}, or a library file made")
endif()
# Ids beyond a million are ids like any other.
run(2 library --db ${db} remove 1000001)
expect("${err}" "沒有編號 1000001")

# The list shows the minute in two digits whatever the chart file held.
file(WRITE ${dir}/one-digit/a.txt "李\r\nTaipei\r\n1961\r\n9\r\n30\r\n7\r\n8\r\n 121.31 \r\n 25.03 \r\n 8 \r\n")
run(0 library --db ${dir}/minute.sqlite import ${dir}/one-digit)
run(0 library --db ${dir}/minute.sqlite list)
expect("${out}" "\t1961/9/30 7:08\t")

# Digits beyond any number in an AAF file: each record told, nothing thrown.
string(REPEAT "9" 40 many)
file(WRITE ${dir}/digits.aaf "#A93:Lang,Zahl,m,1.2.1999,11:04,Kandel,D\n#B93:*,${many}n05,8e11,1he,0\n"
                             "#A93:Lang,Zone,m,1.2.1999,11:04,Kandel,D\n#B93:*,49n05,8e11,${many}he,0\n")
# Nothing kept, every record refused: exit status 2 with the count.
run(2 library --db ${db} import ${dir}/digits.aaf)
expect("${out}" "緯度「${many}n05」看不懂")
expect("${out}" "imported 0, skipped 2")
expect("${err}" "nothing imported: all 2 records refused")

# A long import tells how far it has come on a terminal, and only there.
string(REPEAT "#A93:Lang,Import,m,1.1.1990,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n" 12000 long)
file(WRITE ${dir}/long.aaf "${long}")
run(0 library --db ${dir}/long.sqlite import ${dir}/long.aaf)
string(FIND "${err}" "importing" at)
if(NOT at EQUAL -1)
  message(SEND_ERROR "progress written to a stderr that is no terminal: ${err}")
endif()
find_program(SCRIPT script)
if(SCRIPT)
  execute_process(COMMAND ${SCRIPT} -qec "'${CLI}' library --db '${dir}/long2.sqlite' import '${dir}/long.aaf'" /dev/null
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "import on a terminal: exit status ${rc}: ${out}")
  endif()
  expect("${out}" "匯入中 5000 / 12000 筆 / importing 5000 of 12000 records")
  expect("${out}" "importing 10000 of 12000 records")
  expect("${out}" "imported 1, skipped 11999")
endif()

# A damaged library (a page zeroed, as a failing disk leaves it) takes no
# write and gives no chart, though its list may still be read.
set(rows "name,place,year,month,day,hour,minute,zone,longitude,latitude\n")
foreach(i RANGE 399)
  string(APPEND rows "人${i},台中,1980,1,2,3,04,8,120.40,24.09\n")
endforeach()
file(WRITE ${dir}/many.csv "${rows}")
run(0 library --db ${dir}/damaged.sqlite import ${dir}/many.csv)
execute_process(COMMAND dd if=/dev/zero of=${dir}/damaged.sqlite bs=4096 seek=20 count=1 conv=notrunc
                RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dd could not damage the library")
endif()
file(SHA256 ${dir}/damaged.sqlite before)
foreach(cmd "library;add;${birth}" "library;import;${dir}/in.csv" "library;remove;1"
            "natal;--library-id;1")
  run(1 ${cmd} --db ${dir}/damaged.sqlite)
  expect("${err}" "已損壞")
endforeach()
file(SHA256 ${dir}/damaged.sqlite after)
if(NOT before STREQUAL after)
  message(SEND_ERROR "a damaged library was written to")
endif()

# Each subcommand takes its own options only; a link loop as the library is
# bad input; a search of only punctuation is refused.
execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink loop-b.sqlite ${dir}/loop-a.sqlite)
execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink loop-a.sqlite ${dir}/loop-b.sqlite)
foreach(case "takes no --notes|library;list;--notes;x" "takes no --sort|library;export;--csv;${dir}/o.csv;--sort;date"
             "takes no --aaf|library;import;${dir}/in.csv;--aaf;${dir}/o.aaf"
             "takes no --library-id|library;add;--library-id;1"
             "takes no --json|library;remove;1;--json"
             "give a word to look for|library;find;，-/")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} words)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 cmd)
  run(2 ${cmd} --db ${db})
  expect("${err}" "${words}")
endforeach()
foreach(cmd "library;list" "library;add;${birth}")
  run(2 ${cmd} --db ${dir}/loop-a.sqlite)
  expect("${err}" "繞成一圈的連結")
endforeach()
if(EXISTS ${dir}/o.csv OR EXISTS ${dir}/o.aaf)
  message(SEND_ERROR "a refused subcommand wrote its file")
endif()

# The user's library (no --db) is not made by a command that only reads:
# its list and search are empty, an export writes no chart.
set(xdg ${dir}/fresh-xdg)
foreach(cmd "library;list" "library;find;王" "library;export;--csv;${dir}/none.csv")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${xdg} ${CLI} ${cmd}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR EXISTS ${xdg})
    message(SEND_ERROR "${cmd} without --db: exit status ${rc} (${err}), or the library made")
  endif()
endforeach()
expect("${out}" "exported 0 charts")

# list and find --json: every field of each chart.
run(0 library --db ${db} find Kandel --json)
expect("${out}" "[\n  {\"id\": 2, \"name\": \"Tobias Ferber\", \"place\": \"Kandel/Pfalz, D\", \"year\": \"1970\"")
expect("${out}" "\"zone_name\": \"CET\"")
run(0 library --db ${db} list --json)
string(REGEX MATCHALL "\"id\": " ids "${out}")
list(LENGTH ids n)
if(NOT n EQUAL 3)
  message(SEND_ERROR "list --json gave ${n} charts: ${out}")
endif()

# A library that cannot be written (its file and folder read-only) is
# listed, searched, exported and batched; a write is refused. Root writes
# anything, so there the commands run as nobody.
set(ro ${dir}/read-only)
file(MAKE_DIRECTORY ${ro})
run(0 library --db ${ro}/charts.sqlite import ${dir}/in.csv)
set(as)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
if(uid STREQUAL "0" AND SETPRIV)
  set(as ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
  file(CHMOD ${dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE WORLD_WRITE)
  file(CHMOD ${ro} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CHMOD ${ro}/charts.sqlite PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
elseif(NOT uid STREQUAL "0")
  file(CHMOD ${ro}/charts.sqlite PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  file(CHMOD ${ro} DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
if(NOT uid STREQUAL "0" OR SETPRIV)
  file(REMOVE ${dir}/ro.csv)
  foreach(cmd "library;list" "library;find;李四" "library;export;--csv;${dir}/ro.csv" "batch")
    execute_process(COMMAND ${as} ${CLI} ${cmd} --db ${ro}/charts.sqlite
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "李四|exported 1 charts")
      message(SEND_ERROR "${cmd} of a read-only library: exit status ${rc}: ${err} ${out}")
    endif()
  endforeach()
  execute_process(COMMAND ${as} ${CLI} library remove 1 --db ${ro}/charts.sqlite
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "唯讀")
    message(SEND_ERROR "remove from a read-only library: exit status ${rc}: ${err}")
  endif()
  file(CHMOD ${ro} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()

# A process that can make no thread (at its limit of processes) computes
# and imports on its one thread: the same lines, exit status 0, no abort.
find_program(PRLIMIT prlimit)
if(PRLIMIT AND (NOT uid STREQUAL "0" OR SETPRIV))
  # (The leak checker of a sanitizer build needs a thread of its own at the
  # end, which such a process cannot make: it is off there.)
  set(as ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${PRLIMIT} --nproc=1:1)
  if(uid STREQUAL "0")
    list(APPEND as ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
  endif()
  set(lone ${dir}/one-thread)
  file(MAKE_DIRECTORY ${lone})
  file(CHMOD ${lone} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
  file(WRITE ${lone}/many.aaf "${long}")
  run(0 batch ${lone}/many.aaf --threads 4)
  set(threaded "${out}")
  execute_process(COMMAND ${as} ${CLI} batch ${lone}/many.aaf --threads 4
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL threaded)
    message(SEND_ERROR "batch without threads: exit status ${rc}: ${err}")
  endif()
  execute_process(COMMAND ${as} ${CLI} library import ${lone}/many.aaf --db ${lone}/charts.sqlite
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "imported 1, skipped 11999")
    message(SEND_ERROR "import without threads: exit status ${rc}: ${err}")
  endif()
endif()

# Names by strokes or by pinyin; 臺 finds the charts of 台.
file(WRITE ${dir}/five.csv "name,place,year,month,day,hour,minute,zone,longitude,latitude\n"
     "張三,台北,1970,2,1,10,30,8,121.31,25.03\n王五,台北,1970,2,1,10,30,8,121.31,25.03\n"
     "龔六,台北,1970,2,1,10,30,8,121.31,25.03\n丁一,台北,1970,2,1,10,30,8,121.31,25.03\n")
run(0 library --db ${dir}/five.sqlite import ${dir}/five.csv)
foreach(case "stroke|丁一.*王五.*張三.*龔六" "pinyin|丁一.*龔六.*王五.*張三" "name|丁一.*張三.*王五.*龔六")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 sort)
  list(GET parts 1 order)
  run(0 library --db ${dir}/five.sqlite find 臺北 --sort ${sort})
  if(NOT out MATCHES "${order}")
    message(SEND_ERROR "find 臺北 --sort ${sort}: ${out}")
  endif()
endforeach()
# An order that is not one of the five is refused, an empty one too, and
# before the library is opened (a file that is no library gave exit status 1).
foreach(case "${dir}/five.sqlite;list;--sort;strokes" "${dir}/five.sqlite;list;--sort="
             "${dir}/five.sqlite;find;臺北;--sort=" "${dir}/many.csv;list;--sort;x")
  run(2 library --db ${case})
  expect("${err}" "stroke, pinyin")
endforeach()
