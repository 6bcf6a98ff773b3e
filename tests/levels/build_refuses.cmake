# Configures and builds a fixture that one of the build's own checks must refuse, and prints what
# the build said, so the test can look for the refusal:
#   cmake -DFIXTURE=<dir> -DBUILD=<dir> -DCHECK=<check.cmake> -P build_refuses.cmake
# The fixture includes the check from GW_CHECK.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BUILD} -DGW_CHECK=${CHECK}
  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} RESULT_VARIABLE built
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(built EQUAL 0)
  message(FATAL_ERROR "the fixture built: its check let it through")
endif()
message("${out}")
