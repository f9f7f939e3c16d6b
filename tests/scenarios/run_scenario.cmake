# Runs one scenario script with the real program, headless, on a fresh saved record, then checks the record
# from a second process. Header lines of the script set it up:
#   # args: --scene level4           extra command-line options
#   # record: KEY VALUE              after the run, `offroad save get KEY` must print VALUE
cmake_minimum_required(VERSION 3.20)  # new evaluation rules: "@WORK@" is text, not a variable
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCENARIO} header REGEX "^# (args|record):")
set(args)
set(records)
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND args ${more})
  elseif(line MATCHES "^# record: (.*)$")
    list(APPEND records "${CMAKE_MATCH_1}")
  endif()
endforeach()
set(record ${WORK}/record.db)
execute_process(COMMAND ${OFFROAD} --headless --save ${record} --script ${SCENARIO} ${args}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCENARIO} exited ${result}")
endif()
foreach(check ${records})
  string(REGEX MATCH "^([^ ]+) (.*)$" _ "${check}")
  set(key ${CMAKE_MATCH_1})
  set(want ${CMAKE_MATCH_2})
  execute_process(COMMAND ${OFFROAD} --save ${record} save get ${key} RESULT_VARIABLE r OUTPUT_VARIABLE got
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT r EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "record ${key}: want '${want}', got '${got}' (exit ${r})")
  endif()
endforeach()
