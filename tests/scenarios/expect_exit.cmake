# Runs the program with ARGS and checks its exit code (CODE) and that its output matches PATTERN.
execute_process(COMMAND ${OFFROAD} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL ${CODE})
  message(FATAL_ERROR "exit ${result}, want ${CODE}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match '${PATTERN}':\n${out}${err}")
endif()
