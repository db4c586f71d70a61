# Runs the drawing generator into the build folder and fails unless its output
# is byte for byte the committed drawing.
# Inputs: GENERATOR (program), GENERATED (file to write), COMMITTED (file in docs/).
foreach(input GENERATOR GENERATED COMMITTED)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "${input} not given")
  endif()
endforeach()

file(REMOVE "${GENERATED}")
execute_process(COMMAND "${GENERATOR}" "${GENERATED}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
if(NOT EXISTS "${COMMITTED}")
  message(FATAL_ERROR "${COMMITTED} is missing; copy ${GENERATED} there")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${GENERATED}" "${COMMITTED}" RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} differs from what the generator makes now; "
                      "if the change is meant, copy ${GENERATED} over it")
endif()
