# Checks the levels of the source folders (src/README.md): a file may include headers of its own
# folder and of folders on a lower level, nothing else. Since no folder includes one on its own
# level or above, the folder include graph has no cycle.
#   cmake -DSRC=<source folder> [-DSTAMP=<file written on success>] [-DGRAPH=ON] -P check_levels.cmake
# GRAPH=ON prints the folder include graph (folder -> folder: number of includes) first.

cmake_minimum_required(VERSION 3.25)

# Folder (relative to SRC) and its level, lowest first. Keep it matching src/README.md.
set(GW_LEVELS
  base 0  ui 0
  files 1  stores 1  ui/testing 1
  context 2  pictures 2
  formats 3
  colour 4  export 4
  font 5
  sets 6
  view 7
  project 8
  ui/qt 9
  app 10  cli 10)

if(NOT SRC)
  message(FATAL_ERROR "check_levels: SRC is not set")
endif()
get_filename_component(SRC ${SRC} ABSOLUTE)

list(LENGTH GW_LEVELS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET GW_LEVELS ${i} folder)
  list(GET GW_LEVELS ${j} level)
  set(level_${folder} ${level})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT sources)
set(faults "")
set(edges "")
foreach(source IN LISTS sources)
  get_filename_component(from ${source} DIRECTORY)
  if(NOT DEFINED level_${from})
    list(APPEND faults "${source}: folder ${from}/ has no level")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(to "${header}" DIRECTORY)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    list(APPEND edges "${from} -> ${to}")
    if(NOT DEFINED level_${to})
      list(APPEND faults "${source} includes ${header}: folder ${to}/ has no level")
    elseif(NOT level_${to} LESS level_${from})
      list(APPEND faults "${source} includes ${header}: ${to}/ (level ${level_${to}}) is not below ${from}/ (level ${level_${from}})")
    endif()
  endforeach()
endforeach()

if(GRAPH)
  set(shown "")
  foreach(edge IN LISTS edges)
    if(NOT edge IN_LIST shown)
      list(APPEND shown "${edge}")
      set(n 0)
      foreach(other IN LISTS edges)
        if(other STREQUAL edge)
          math(EXPR n "${n} + 1")
        endif()
      endforeach()
      message("${edge}: ${n}")
    endif()
  endforeach()
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the folder levels (src/README.md):\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
