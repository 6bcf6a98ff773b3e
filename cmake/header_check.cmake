# A header that leans on what its includer happened to include before it builds on one machine
# and fails on the next, when a system header stops bringing that in. So every header of a
# library is also compiled alone: one generated source file per header that includes only it,
# built with the library's own include paths and definitions. A missing include then stops the
# build everywhere.
function(gw_header_check lib)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "FOLDERS")
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB headers CONFIGURE_DEPENDS ${arg_ROOT}/${folder}/*.h)
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH name ${arg_ROOT} ${header})
      string(REGEX REPLACE "\\.h$" ".cpp" source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${name})
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${name}\"\n" @ONLY)
      list(APPEND sources ${source})
      set_property(GLOBAL APPEND PROPERTY GW_CHECKED_HEADERS ${header})
    endforeach()
  endforeach()
  if(sources)
    add_library(${lib}_header_check OBJECT ${sources})
    target_link_libraries(${lib}_header_check PRIVATE ${lib})
    target_include_directories(${lib}_header_check PRIVATE ${arg_ROOT})
  endif()
endfunction()

# Fails the configuration when a header under `root` belongs to no checked folder, so a new folder
# cannot slip past the check.
function(gw_header_check_covers root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.h)
  get_property(checked GLOBAL PROPERTY GW_CHECKED_HEADERS)
  list(REMOVE_ITEM all ${checked})
  if(all)
    message(FATAL_ERROR "headers of no checked folder (add the folder to the header check): ${all}")
  endif()
endfunction()
