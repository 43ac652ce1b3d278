# The Debian package, made as a user makes it and installed into a folder of its own: its control
# fields, its files, and the installed ddhost finding the installed module, with no path of the
# build tree written into it.
#
#   cmake -DCPACK=… -DCPACK_CONFIG=… -DWORK_DIR=… -DBUILD_DIR=… -DVERSION=… -DMODULE_DIR=…
#         -DDOC_DIR=… -DMAN_DIR=… -P deb_check.cmake

cmake_minimum_required(VERSION 3.25)

foreach(tool dpkg-deb dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("skipped: ${tool} is not installed (./ddc test installs it)")
    return()
  endif()
endforeach()

function(run_checked output_variable)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${code}):\n${out}${err}")
  endif()
  set(${output_variable} "${out}" PARENT_SCOPE)
endfunction()

# `text` must match `pattern`, in which @NAME@ stands for NAME's value taken literally.
function(expect_match what text pattern)
  foreach(name module version)
    string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" literal "${${name}}")
    string(REPLACE "@${name}@" "${literal}" pattern "${pattern}")
  endforeach()
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what} does not match\n${pattern}\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run_checked(ignored ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}/out)
file(GLOB packages ${WORK_DIR}/out/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}/out, found: ${packages}")
endif()

set(version ${VERSION})
run_checked(fields dpkg-deb --field ${packages} Package Version Section Maintainer Depends)
expect_match("the control fields" "${fields}"
             "^Package: tavorin-ddc\nVersion: @version@\nSection: electronics\nMaintainer: [^\n]+ <[^\n]+@[^\n]+>\nDepends: [^\n]*libc6[^\n]*\n$")
expect_match("Depends" "${fields}" "Depends: [^\n]*libstdc\\+\\+6")

set(root ${WORK_DIR}/root)
run_checked(ignored dpkg-deb --extract ${packages} ${root})
set(ddhost ${root}/usr/bin/ddhost)
set(module ${root}/usr/${MODULE_DIR}/ZAVQLT_R11530501.so)
foreach(file ${ddhost} ${module} ${root}/usr/${MAN_DIR}/man1/ddhost.1.gz
             ${root}/usr/${DOC_DIR}/README.md ${root}/usr/${DOC_DIR}/docs/ddhost.md)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()

# The installed ddhost finds its module by its own folder only.
string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" build_dir "${BUILD_DIR}")
# The sanitizers record each instrumented global with the name of the source or header that
# declares it, as the compiler found it: headers through the build tree's layer folders
# (cmake/layers.cmake), generated sources in the build tree itself. Those names are not paths
# that the program opens; any other build-tree path is.
file(STRINGS ${ddhost} build_paths REGEX "${build_dir}/")
list(FILTER build_paths EXCLUDE REGEX "${build_dir}/[^ \n]*\\.(h|hpp|cpp|cc)$")
if(build_paths)
  message(FATAL_ERROR "the installed ddhost names the build tree: ${build_paths}")
endif()

run_checked(shown ${ddhost} --version)
expect_match("ddhost --version" "${shown}"
             "^ddhost @version@\ncomponent +ZAVQLT_R11530501\\.dll, local version \" 1\\.4\\.188\\.39\"\ndevice +Tavorin / 40 / V1\\.06\\.0x \\(Varnholt\\)\nloaded from +@module@\n$")
run_checked(info ${ddhost} info --registry ${WORK_DIR}/registry.reg)
expect_match("ddhost info" "${info}"
             "^component +@module@\ndevice name +Tavorin / 40 / V1\\.06\\.0x\n")
run_checked(menu ${ddhost} menu)
expect_match("ddhost menu" "${menu}" "^[^\n]+  \\(root_menu\\)\n  \\+ ")
message("${shown}")
