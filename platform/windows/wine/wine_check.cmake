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

# Runs a program, its output going to files and not to pipes: Wine's server and the services it
# starts inherit the output handles and outlive the program, so reading a pipe to its end would
# wait for them. OUTPUT_FILE keeps the standard output in that file; otherwise it is shown.
set(LOG "${WINEPREFIX}.log")
function(run)
  cmake_parse_arguments(RUN "" "RESULT;OUTPUT_FILE;TIMEOUT" "COMMAND" ${ARGN})
  set(output_file "${LOG}.out")
  if(RUN_OUTPUT_FILE)
    set(output_file "${RUN_OUTPUT_FILE}")
  endif()
  if(NOT RUN_TIMEOUT)
    set(RUN_TIMEOUT 300)
  endif()
  execute_process(COMMAND ${RUN_COMMAND} INPUT_FILE /dev/null OUTPUT_FILE "${output_file}"
                  ERROR_FILE "${LOG}.err" RESULT_VARIABLE code TIMEOUT ${RUN_TIMEOUT})
  if(NOT RUN_OUTPUT_FILE)
    file(READ "${output_file}" output)
    if(NOT output STREQUAL "")
      message("${output}")
    endif()
  endif()
  file(READ "${LOG}.err" errors)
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

# When Wine cannot start here, the prefix step leaves this note and every check reports itself
# skipped (CTest's SKIP_REGULAR_EXPRESSION) instead of failing for a reason not of this build.
set(UNUSABLE "${WINEPREFIX}.unusable")
set(SKIPPED "Wine cannot start on this machine: the Windows checks under Wine are skipped")
if(EXISTS "${UNUSABLE}" AND NOT STEP STREQUAL "prefix-create")
  file(READ "${UNUSABLE}" reason)
  if(STEP STREQUAL "prefix-remove")
    file(REMOVE_RECURSE "${WINEPREFIX}" "${UNUSABLE}" "${LOG}.out" "${LOG}.err")
  endif()
  message("${SKIPPED} (${reason})")
  return()
endif()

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
  run(COMMAND ${WINESERVER} -k RESULT ignored)
  file(REMOVE_RECURSE "${WINEPREFIX}" "${UNUSABLE}")
  # A server that stays for the whole run, so that no check waits for one to start. It needs
  # the prefix's folder; wineboot fills it.
  file(MAKE_DIRECTORY "${WINEPREFIX}")
  run(COMMAND ${WINESERVER} -p RESULT code)
  if(code EQUAL 0)
    run(COMMAND ${WINE} wineboot -i RESULT code)
  endif()
  if(NOT code EQUAL 0)
    file(READ "${LOG}.err" errors)
    string(STRIP "${code} ${errors}" reason)
    file(WRITE "${UNUSABLE}" "${reason}")
    run(COMMAND ${WINESERVER} -k RESULT ignored)
    file(REMOVE_RECURSE "${WINEPREFIX}")
    message("${SKIPPED} (${reason})")
    return()
  endif()
elseif(STEP STREQUAL "prefix-remove")
  run(COMMAND ${WINESERVER} -k RESULT ignored)
  file(REMOVE_RECURSE "${WINEPREFIX}")
  file(REMOVE "${LOG}.out" "${LOG}.err")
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
  set(native "${WORK_DIR}/native.json")
  set(windows "${WORK_DIR}/windows.json")
  run(COMMAND ${NATIVE_DDHOST} dump --json ${DUMP_ARGS} --module ${NATIVE_MODULE}
      OUTPUT_FILE "${native}")
  run(COMMAND ${WINE} ${WINDOWS_DIR}/ddhost.exe dump --json ${DUMP_ARGS} OUTPUT_FILE "${windows}")
  file(SIZE "${native}" native_size)
  if(native_size LESS 1000)
    file(READ "${native}" shown)
    message(FATAL_ERROR "the native dump is too short to be one:\n${shown}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${native}" "${windows}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the Windows dump differs from the native one: "
                        "diff ${native} ${windows}")
  endif()
  message("dump ${DUMP_ARGS}: ${native_size} bytes, identical")
else()
  message(FATAL_ERROR "unknown STEP ${STEP}")
endif()
