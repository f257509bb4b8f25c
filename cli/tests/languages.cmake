# --lang zh_TW, the source language, prints what no --lang prints, byte for
# byte, for listings of every kind (the English and Chinese listings have
# goldens of their own, NAME_en and NAME_zh_CN).
set(base --name 測試 --place Taipei --year 1961 --month 9 --day 30 --hour 7 --minute 09 --zone 8
    --long 121.31 --lat 25.03)
set(commands "natal" "natal --points chiron,lilith,true-node,fortune" "transit --t-year 2003 --t-month 4 --t-day 5"
    "return --t-year 2003 --t-long 121.31 --t-lat 25.03" "lunations --year 2024")
foreach(c ${commands})
  separate_arguments(cmd UNIX_COMMAND "${c}")
  set(args ${cmd})
  if(NOT c MATCHES "^lunations")
    list(APPEND args ${base})
  endif()
  execute_process(COMMAND ${CLI} ${args} OUTPUT_VARIABLE plain RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CLI} ${args} --lang zh_TW OUTPUT_VARIABLE source RESULT_VARIABLE rc2)
  execute_process(COMMAND ${CLI} --lang=zh_TW ${args} OUTPUT_VARIABLE first RESULT_VARIABLE rc3)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT rc3 EQUAL 0)
    message(SEND_ERROR "${c}: exit status ${rc1} ${rc2} ${rc3}")
  endif()
  if(plain STREQUAL "" OR NOT plain STREQUAL source OR NOT plain STREQUAL first)
    message(SEND_ERROR "${c}: --lang zh_TW printed otherwise than no --lang")
  endif()
endforeach()

# A message about bad input is in the language asked for, and still refuses
# (exit status 2, nothing printed); without --lang it stays as written.
set(bad ${base})
list(TRANSFORM bad REPLACE "^9$" "13")  # the month
list(PREPEND bad natal)
execute_process(COMMAND ${CLI} ${bad} --lang en OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${err}" "The value of “Month” cannot be used." at)
if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
  message(SEND_ERROR "natal --month 13 --lang en: status ${rc}, message '${err}'")
endif()
execute_process(COMMAND ${CLI} ${bad} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${err}" "「出生月份」的資料無法使用。" at)
if(NOT rc EQUAL 2 OR at EQUAL -1)
  message(SEND_ERROR "natal --month 13: status ${rc}, message '${err}'")
endif()

# 速度與界外 says out of bounds in the listing's language (the Moon of
# 2027-01-04 stands at 25°44' south): the English listing printed 界外.
set(speeds natal --speeds --year 2027 --month 1 --day 4 --hour 10 --minute 56 --zone 8 --long 121.31
    --lat 25.03)
execute_process(COMMAND ${CLI} ${speeds} --lang en OUTPUT_VARIABLE out RESULT_VARIABLE rc)
string(FIND "${out}" "界外" chinese)
string(REGEX MATCH "\nMoon [^\n]* out of bounds\n" moon "${out}")
if(NOT rc EQUAL 0 OR NOT chinese EQUAL -1 OR moon STREQUAL "")
  message(SEND_ERROR "natal --speeds --lang en: status ${rc}, listing '${out}'")
endif()
execute_process(COMMAND ${CLI} ${speeds} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
string(REGEX MATCH "\n太陰 [^\n]*  界外\n" moon "${out}")
if(NOT rc EQUAL 0 OR moon STREQUAL "")
  message(SEND_ERROR "natal --speeds: status ${rc}, listing '${out}'")
endif()

# A chart without its birth time is headed in the listing's language too:
# the English header read 時辰不詳 (以正午 12:00 計).
set(unknown natal --time-unknown ${base})
foreach(at noon sunrise)
  execute_process(COMMAND ${CLI} ${unknown} --time-unknown-at ${at} --lang en OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  string(REGEX MATCH "^\\[header\\]\ntime unknown \\(${at} [0-9]+:[0-9][0-9]\\)\n" head "${out}")
  if(NOT rc EQUAL 0 OR head STREQUAL "")
    message(SEND_ERROR "natal --time-unknown-at ${at} --lang en: status ${rc}, listing '${out}'")
  endif()
endforeach()

# An import tells each refused record and its reason in the language asked
# for; with --lang zh_TW it prints what no --lang prints, byte for byte.
set(dir ${OUT_DIR}/languages_import)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/bad.aaf "#A93:Ferber,Tobias,m,30.9.1961,7h9,Taipei,TW\n#B93:*,25n03,121e31,8hX,0\n"
                          "#A93:Lee,Ann,f,30.9.1961,7:09,Taipei,TW\n")
execute_process(COMMAND ${CLI} library --db ${dir}/en.sqlite import ${dir}/bad.aaf --lang en
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT err STREQUAL "nothing imported: all 2 records refused (reasons in their lines)\n")
  message(SEND_ERROR "library import --lang en: closing message '${err}'")
endif()
execute_process(COMMAND ${CLI} library --db ${dir}/en.sqlite export --csv ${dir}/en.csv --lang en
                OUTPUT_VARIABLE exported RESULT_VARIABLE rc1)
if(NOT rc1 EQUAL 0 OR NOT exported STREQUAL "exported 0 charts\n")
  message(SEND_ERROR "library export --lang en: status ${rc1}, '${exported}'")
endif()
foreach(want "bad.aaf record 1 (line 1)\tthe zone \"8hX\" of #B93 cannot be read (it should be like 1he, 5hw30, 0e21:48)\n"
             "bad.aaf record 2 (line 3)\tno #B93 (coordinates and zone): it cannot be computed\n"
             "\nimported 0, skipped 2\n")
  string(FIND "${out}" "${want}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1)
    message(SEND_ERROR "library import --lang en: status ${rc}, no '${want}' in '${out}'")
  endif()
endforeach()
if(out MATCHES "看不懂|第 [0-9]+ 筆|共匯入|略過")
  message(SEND_ERROR "library import --lang en left Chinese in '${out}'")
endif()
execute_process(COMMAND ${CLI} library --db ${dir}/plain.sqlite import ${dir}/bad.aaf
                OUTPUT_VARIABLE plain RESULT_VARIABLE rc1)
execute_process(COMMAND ${CLI} library --db ${dir}/source.sqlite import ${dir}/bad.aaf --lang zh_TW
                OUTPUT_VARIABLE source RESULT_VARIABLE rc2)
string(FIND "${plain}" "bad.aaf 第 1 筆 (第 1 行)\t#B93 的時區「8hX」看不懂 (應如 1he、5hw30、0e21:48)\n" at)
if(NOT rc1 EQUAL 2 OR NOT rc2 EQUAL 2 OR at EQUAL -1 OR NOT plain STREQUAL source)
  message(SEND_ERROR "library import: status ${rc1} ${rc2}, '${plain}' and with --lang zh_TW '${source}'")
endif()

# The birth time's clock says how it was read, and refuses a longitude its
# zone cannot be, in the listing's language.
set(solar natal --clock solar --name t --place p --year 1961 --month 2 --day 10 --hour 7 --minute 09
    --lat 25.03)
execute_process(COMMAND ${CLI} ${solar} --long 121.31 --lang en OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\n\\[clock\\]\nBirth time read as true solar time \\(121°31′E, equation of time -[0-9]+m[0-9][0-9]s\\), zone \\+[0-9]h[0-9][0-9]m[0-9][0-9]s\n")
  message(SEND_ERROR "natal --clock solar --lang en: status ${rc}, listing '${out}'")
endif()
execute_process(COMMAND ${CLI} ${solar} --long -179.59 --lang en OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
string(FIND "${err}" "at 179°59′W, true solar time is zone -12h14m" at)
if(NOT rc EQUAL 2 OR at EQUAL -1 OR err MATCHES "時|經")
  message(SEND_ERROR "natal --clock solar --long -179.59 --lang en: status ${rc}, message '${err}'")
endif()

# The readings (星盤分析) in English: every word translated, the stars by
# their Latin names; --lang zh_TW prints them as without --lang.
set(readings "dignities" "rulers" "patterns" "balance" "midpoints --tree sun" "stars")
set(english_lines "Saturn Capricorn 23°14'  domicile +5  term +2  total +7"
    "Ascendant Libra 24°33'  almuten Venus, Saturn (7)" "Chart ruler Venus (Libra rising) in house 11"
    "Stellium (house) house 1  Mercury Mars Neptune" "Modality Cardinal 4  Sun Mars Jupiter Saturn"
    "Mercury/Uranus  Libra 00°29'  90° dial 00°29'" "Diphda  Aries 02°03'  mag 2.01")
set(english "")
foreach(c ${readings})
  separate_arguments(cmd UNIX_COMMAND "${c}")
  execute_process(COMMAND ${CLI} ${cmd} ${base} --lang en OUTPUT_VARIABLE out RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CLI} ${cmd} ${base} OUTPUT_VARIABLE plain RESULT_VARIABLE rc2)
  execute_process(COMMAND ${CLI} ${cmd} ${base} --lang zh_TW OUTPUT_VARIABLE source RESULT_VARIABLE rc3)
  # What is left of the English listing without ASCII and the signs of degrees,
  # minutes and an empty place must be nothing (a Chinese word left over).
  string(REGEX REPLACE "[ -~\n]" "" rest "${out}")
  string(REPLACE "°" "" rest "${rest}")
  string(REPLACE "—" "" rest "${rest}")
  string(REPLACE "→" "" rest "${rest}")
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT rc3 EQUAL 0 OR NOT rest STREQUAL "" OR out STREQUAL "")
    message(SEND_ERROR "${c} --lang en: status ${rc1}, left untranslated '${rest}' in '${out}'")
  endif()
  if(NOT plain STREQUAL source)
    message(SEND_ERROR "${c}: --lang zh_TW printed otherwise than no --lang")
  endif()
  string(APPEND english "${out}")
endforeach()
foreach(line ${english_lines})
  string(FIND "${english}" "${line}\n" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the English readings have no line '${line}'")
  endif()
endforeach()

# The help in the language of --lang, given before or after --help: English
# alone in English (nothing of the Chinese help left in the option
# descriptions but the name 預設 of the default orbs, typed as it is), the
# catalogue's Simplified Chinese in zh_CN; zh_TW, like no --lang, Chinese
# then English byte for byte.
foreach(c natal grid eclipses transit library "")
  set(name ${c})
  if(c STREQUAL "")
    set(name "(commands)")
  endif()
  execute_process(COMMAND ${CLI} ${c} --help --lang en OUTPUT_VARIABLE after RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CLI} --lang en ${c} --help OUTPUT_VARIABLE before RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT after STREQUAL before)
    message(SEND_ERROR "${name} --help --lang en: status ${rc1} ${rc2}, or not the same before and after")
  endif()
  string(FIND "${after}" "Usage: xingheng-cli" usage)
  string(FIND "${after}" "用法" chinese)
  if(usage EQUAL -1 OR NOT chinese EQUAL -1)
    message(SEND_ERROR "${name} --help --lang en is not the English help: '${after}'")
  endif()
  # Each option's (or command's) line without its ASCII and the few signs
  # of the English texts: nothing should remain.
  string(REGEX REPLACE "[][;]" "," text "${after}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line ${lines})
    if(NOT line MATCHES "^  ")
      continue()
    endif()
    string(REGEX REPLACE "[ -~\t]" "" rest "${line}")
    string(REGEX REPLACE "預設|°|…|“|”|’|Δ" "" rest "${rest}")
    if(NOT rest STREQUAL "")
      message(SEND_ERROR "${name} --help --lang en keeps Chinese: '${line}'")
    endif()
  endforeach()

  execute_process(COMMAND ${CLI} ${c} --help OUTPUT_VARIABLE plain RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CLI} ${c} --help --lang zh_TW OUTPUT_VARIABLE source RESULT_VARIABLE rc2)
  execute_process(COMMAND ${CLI} --lang=zh_TW ${c} --help OUTPUT_VARIABLE first RESULT_VARIABLE rc3)
  string(FIND "${plain}" "\nUsage: xingheng-cli" english)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT rc3 EQUAL 0 OR english EQUAL -1
     OR NOT plain STREQUAL source OR NOT plain STREQUAL first)
    message(SEND_ERROR "${name} --help --lang zh_TW printed otherwise than no --lang")
  endif()
endforeach()
execute_process(COMMAND ${CLI} natal --help --lang zh_CN OUTPUT_VARIABLE out RESULT_VARIABLE rc)
string(FIND "${out}" "用法: xingheng-cli natal [选项]\n计算本命盘" simplified)
string(FIND "${out}" "  --houses 值          宫位制:" option)
string(FIND "${out}" "Usage:" english)
if(NOT rc EQUAL 0 OR simplified EQUAL -1 OR option EQUAL -1 OR NOT english EQUAL -1)
  message(SEND_ERROR "natal --help --lang zh_CN: status ${rc}, help '${out}'")
endif()

# A lunar date and the refusals of the lunar calendar and the four pillars
# in the language asked for; the 干支 is a name and stays as it is.
execute_process(COMMAND ${CLI} lunar --year 2023 --month 2 --leap --day 5 --lang en OUTPUT_VARIABLE out
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "[lunar]\n2023 (癸卯) leap month 2, day 5\n[gregorian]\n2023-03-26\n")
  message(SEND_ERROR "lunar --leap --lang en: status ${rc}, listing '${out}'")
endif()
set(old ${base})
list(TRANSFORM old REPLACE "^1961$" "1500")
foreach(case "lunar --year 2023 --month 2 --leap --day 30|In the lunar year 2023, leap month 2 has only 29 days, no day 30"
             "lunar --year 2023 --month 3 --leap --day 1|The lunar year 2023 has no leap month 3"
             "pillars|The four pillars are found only for births from 1600 to 2400 CE")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} command)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 want)
  separate_arguments(args UNIX_COMMAND "${command}")
  if(command STREQUAL "pillars")
    list(APPEND args ${old})
  endif()
  execute_process(COMMAND ${CLI} ${args} --lang en OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err STREQUAL "${want}\n")
    message(SEND_ERROR "${command} --lang en: status ${rc}, message '${err}'")
  endif()
endforeach()

# The command line's own messages about a wrong command or option: English
# alone with --lang en (still refused, status 2); as written, Chinese then
# English, without --lang and with zh_TW.
set(wrongs "natal --style x" "natal --clock x" "natal --bogus" "natal --scale 99 --png x.png" "zone" "library list x" "natal --library-id x" "synastry" "save" "nope"
    "library list --sort x" "library find ," "natal --sidereal x" "terms --year 1" "terms --year 2024 --zone 5.75"
    "timeline --from-year 20000 --to-year 20001" "profections --from-age 200" "midpoints --tree x" "solar-arc --list --png x.png"
    "dignities --points chiron"
    "midpoints --orb 99" "place" "natal --clock solar")
foreach(w ${wrongs})
  separate_arguments(args UNIX_COMMAND "${w}")
  execute_process(COMMAND ${CLI} ${args} --lang en OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REGEX REPLACE "[ -~\t\n]" "" rest "${err}")
  string(REGEX REPLACE "預設|°|…|“|”|’|Δ" "" rest "${rest}")
  if(NOT rc EQUAL 2 OR err STREQUAL "" OR NOT rest STREQUAL "")
    message(SEND_ERROR "${w} --lang en: status ${rc}, message '${err}'")
  endif()
  execute_process(COMMAND ${CLI} ${args} ERROR_VARIABLE plain RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CLI} ${args} --lang zh_TW ERROR_VARIABLE source RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 2 OR NOT rc2 EQUAL 2 OR NOT plain MATCHES " / " OR NOT plain STREQUAL source)
    message(SEND_ERROR "${w}: --lang zh_TW told otherwise than no --lang: '${plain}' '${source}'")
  endif()
endforeach()

# A damaged atlas is told in the language asked for.
file(WRITE ${dir}/bad_atlas.tsv "Taipei\n")
execute_process(COMMAND ${CLI} place Taipei --atlas ${dir}/bad_atlas.tsv --lang en ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "Line 1 of the atlas file ${dir}/bad_atlas.tsv is wrong\n")
  message(SEND_ERROR "place --atlas (damaged) --lang en: status ${rc}, message '${err}'")
endif()

# A technique that needs the birth time names itself in the sentence of the
# language asked for.
foreach(case "profections|Profections" "return --t-year 2003 --t-long 121.31 --t-lat 25.03|The return chart")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} command)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 name)
  separate_arguments(args UNIX_COMMAND "${command}")
  execute_process(COMMAND ${CLI} ${args} ${base} --time-unknown --lang en OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err STREQUAL "${name} needs the birth time: a natal chart without it cannot be used\n")
    message(SEND_ERROR "${command} --time-unknown --lang en: status ${rc}, message '${err}'")
  endif()
endforeach()
