# A static library resolves none of its calls when it is made: the linker meets them only in a
# program, and a program that also links the library being called hides an upward call. So every
# level library is also linked whole (every object of it) into a program of its own, beside only
# the libraries it names itself; a call into a level above, which it does not name, is then an
# undefined reference and that program, and the build, fail.
set(GW_LINK_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/link_check_main.cpp)

function(gw_link_check lib)
  add_executable(${lib}_link_check ${GW_LINK_CHECK_MAIN})
  target_link_libraries(${lib}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
endfunction()
