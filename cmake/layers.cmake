# The layers of docs/architecture.md, kept apart by the compiler. Every library of a layer finds
# headers only through an include folder of its own that holds links to the folders (or single
# headers) it may use, so that an include of a higher layer's header fails to compile: there is
# no such file on its include path. A library that links another also sees what that one sees,
# which is always less than its own.

# ddc_sees(<target> [PRIVATE] <path>...): the paths below the source root that <target> may
# include; with PRIVATE, what links <target> does not see them through it.
function(ddc_sees target)
  set(scope PUBLIC)
  set(paths ${ARGN})
  if(paths AND "${ARGV1}" STREQUAL "PRIVATE")
    set(scope PRIVATE)
    list(REMOVE_AT paths 0)
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(path ${paths})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "ddc_sees(${target}): no ${path} in the sources")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The component's layers from the bottom up; each sees itself and those below it.
set(DDC_COMPONENT_LAYERS host text variables presentation hart methods frame)

# ddc_component_layer(<folder> <sources>...): the static library ddc_<folder> of one layer.
function(ddc_component_layer folder)
  set(target ddc_${folder})
  add_library(${target} STATIC ${ARGN})
  ddc_set_warnings(${target})
  list(FIND DDC_COMPONENT_LAYERS ${folder} position)
  list(SUBLIST DDC_COMPONENT_LAYERS 0 ${position} below)
  ddc_sees(${target} ${below} ${folder})
  if(below)
    list(GET below -1 next_below)
    target_link_libraries(${target} PUBLIC ddc_${next_below})
  endif()
endfunction()

# ddc_tool_library(<target> <folder> SOURCES <file>... [LINKS <target>...] [SEES <path>...]): a
# static library of the tools (tools/sources.cmake lists its sources) that sees its own folder,
# the paths named, and what the libraries it links see.
function(ddc_tool_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINKS;SEES")
  add_library(${target} STATIC ${arg_SOURCES})
  ddc_sees(${target} ${folder} ${arg_SEES})
  if(arg_LINKS)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
  endif()
  ddc_set_warnings(${target})
endfunction()
