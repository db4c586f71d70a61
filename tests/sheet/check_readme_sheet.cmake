# Makes the README's example sheet (20 degrees, 30 teeth, module 1) into the
# build folder and fails unless its SVG page is byte for byte the committed one.
# Inputs: PROGRAM, OUTPUT (pdf to write), GENERATED (its first SVG page), COMMITTED.
foreach(input PROGRAM OUTPUT GENERATED COMMITTED)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "${input} not given")
  endif()
endforeach()

file(REMOVE "${GENERATED}")
execute_process(COMMAND "${PROGRAM}" --angle 20 --teeth 30 --module 1 -o "${OUTPUT}" --svg RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
if(NOT EXISTS "${COMMITTED}")
  message(FATAL_ERROR "${COMMITTED} is missing; copy ${GENERATED} there")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${GENERATED}" "${COMMITTED}" RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} differs from what the program makes now; "
                      "if the change is meant, copy ${GENERATED} over it")
endif()
