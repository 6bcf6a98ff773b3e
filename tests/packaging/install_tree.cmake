# A direct install of the build folder BUILD into a fresh PREFIX, as `cmake --install` does it
# for a user; the tests of the installed tree then read PREFIX.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()
foreach(built share/mime/mime.cache share/applications/mimeinfo.cache)
  if(NOT EXISTS "${PREFIX}/${built}")
    message(FATAL_ERROR "the install did not rebuild ${built}:\n${out}")
  endif()
endforeach()
