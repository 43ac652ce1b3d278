# The checks of the Windows build under Wine, one step per CTest test:
#
#   cmake -DSTEP=<step> -DWINEPREFIX=<folder> -DWINDOWS_DIR=<cross build folder> [...] -P wine_check.cmake
#
# Steps: prefix-create, prefix-remove, register-round-trip, unregister, com-tests, dump (with
# NATIVE_DDHOST, NATIVE_MODULE, WORK_DIR and DUMP_ARGS, a ;-list).
cmake_minimum_required(VERSION 3.25)

set(ENV{WINEPREFIX} "${WINEPREFIX}")
set(ENV{WINEDEBUG} "-all")
# No Mono or Gecko: nothing here needs them, and without them the prefix is made faster.
set(ENV{WINEDLLOVERRIDES} "mscoree=d;mshtml=d")
find_program(WINE wine REQUIRED)
find_program(WINESERVER wineserver REQUIRED)

# A file of this machine as Wine names it (drive Z: is the root folder).
function(windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

function(run)
  cmake_parse_arguments(RUN "" "RESULT;OUTPUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${RUN_COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(RUN_OUTPUT)
    set(${RUN_OUTPUT} "${output}" PARENT_SCOPE)
  elseif(NOT output STREQUAL "")
    message("${output}")
  endif()
  if(NOT errors STREQUAL "")
    message("${errors}")
  endif()
  if(RUN_RESULT)
    set(${RUN_RESULT} "${code}" PARENT_SCOPE)
  elseif(NOT code EQUAL 0)
    string(REPLACE ";" " " shown "${RUN_COMMAND}")
    message(FATAL_ERROR "failed (${code}): ${shown}")
  endif()
endfunction()

set(DLL "${WINDOWS_DIR}/ZAVQLT_R11530501.dll")
set(TESTS "${WINDOWS_DIR}/ddc_windows_tests.exe")
windows_path(DLL_W "${DLL}")

# The registry entries of the module are all there (present) or none is (absent).
function(expect_registration state)
  set(ENV{DDC_REGISTRATION} "${state}")
  run(COMMAND ${WINE} ${TESTS} --gtest_filter=Registration.* --gtest_brief=1)
  unset(ENV{DDC_REGISTRATION})
endfunction()

if(STEP STREQUAL "prefix-create")
  file(REMOVE_RECURSE "${WINEPREFIX}")
  run(COMMAND ${WINE} wineboot -i)
  # A server that stays for the whole run, so that no test waits for one to start.
  run(COMMAND ${WINESERVER} -p)
elseif(STEP STREQUAL "prefix-remove")
  run(COMMAND ${WINESERVER} -k RESULT ignored)
  file(REMOVE_RECURSE "${WINEPREFIX}")
elseif(STEP STREQUAL "register-round-trip")
  run(COMMAND ${WINE} regsvr32 /s ${DLL_W})
  expect_registration(present)
  run(COMMAND ${WINE} regsvr32 /u /s ${DLL_W})
  expect_registration(absent)
  # Registered again for the checks that create the classes by program identifier.
  run(COMMAND ${WINE} regsvr32 /s ${DLL_W})
  expect_registration(present)
elseif(STEP STREQUAL "unregister")
  run(COMMAND ${WINE} regsvr32 /u /s ${DLL_W})
  expect_registration(absent)
elseif(STEP STREQUAL "com-tests")
  run(COMMAND ${WINE} ${TESTS} --gtest_filter=-Registration.* --gtest_brief=1)
elseif(STEP STREQUAL "dump")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  run(COMMAND ${NATIVE_DDHOST} dump --json ${DUMP_ARGS} --module ${NATIVE_MODULE}
      OUTPUT native)
  run(COMMAND ${WINE} ${WINDOWS_DIR}/ddhost.exe dump --json ${DUMP_ARGS} OUTPUT windows)
  file(WRITE "${WORK_DIR}/native.json" "${native}")
  file(WRITE "${WORK_DIR}/windows.json" "${windows}")
  string(LENGTH "${native}" native_length)
  if(native_length LESS 1000)
    message(FATAL_ERROR "the native dump is too short to be one:\n${native}")
  endif()
  if(NOT native STREQUAL windows)
    message(FATAL_ERROR "the Windows dump differs from the native one: "
                        "diff ${WORK_DIR}/native.json ${WORK_DIR}/windows.json")
  endif()
  message("dump ${DUMP_ARGS}: ${native_length} bytes, identical")
else()
  message(FATAL_ERROR "unknown STEP ${STEP}")
endif()
