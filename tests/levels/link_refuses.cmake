# Configures and builds the fixture in tests/levels/link and prints what the build said, so the
# test can look for the refused call: cmake -DFIXTURE=<dir> -DBUILD=<dir> -DCHECK=<link_check.cmake>
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BUILD} -DGW_LINK_CHECK=${CHECK}
  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} RESULT_VARIABLE built
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(built EQUAL 0)
  message(FATAL_ERROR "the fixture built: an upward call went through its link check")
endif()
message("${out}")
