# The checks of the Windows build under Wine, one step per CTest test:
#
#   cmake -DSTEP=<step> -DWINEPREFIX=<folder> -DWINDOWS_DIR=<cross build folder> [...] -P wine_check.cmake
#
# Steps: prefix-create, prefix-remove, register-round-trip, unregister, com-tests, compare (with
# NATIVE_DDHOST, NATIVE_MODULE, WORK_DIR, EXPECTED_CODE and DDHOST_ARGS, separated by "|").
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
  cmake_parse_arguments(RUN "" "RESULT;OUTPUT_FILE;ERROR_FILE;TIMEOUT" "COMMAND" ${ARGN})
  set(output_file "${LOG}.out")
  if(RUN_OUTPUT_FILE)
    set(output_file "${RUN_OUTPUT_FILE}")
  endif()
  set(error_file "${LOG}.err")
  if(RUN_ERROR_FILE)
    set(error_file "${RUN_ERROR_FILE}")
  endif()
  if(NOT RUN_TIMEOUT)
    set(RUN_TIMEOUT 300)
  endif()
  execute_process(COMMAND ${RUN_COMMAND} INPUT_FILE /dev/null OUTPUT_FILE "${output_file}"
                  ERROR_FILE "${error_file}" RESULT_VARIABLE code TIMEOUT ${RUN_TIMEOUT})
  if(NOT RUN_OUTPUT_FILE)
    file(READ "${output_file}" output)
    if(NOT output STREQUAL "")
      message("${output}")
    endif()
  endif()
  if(NOT RUN_ERROR_FILE)
    file(READ "${error_file}" errors)
    if(NOT errors STREQUAL "")
      message("${errors}")
    endif()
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
elseif(STEP STREQUAL "compare")
  # ddhost with the same arguments, natively and under Wine: the same standard output, standard
  # error and exit code, byte for byte.
  string(REPLACE "|" ";" DDHOST_ARGS "${DDHOST_ARGS}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  run(COMMAND ${NATIVE_DDHOST} ${DDHOST_ARGS} --module ${NATIVE_MODULE}
      OUTPUT_FILE "${WORK_DIR}/native.out" ERROR_FILE "${WORK_DIR}/native.err" RESULT native_code)
  run(COMMAND ${WINE} ${WINDOWS_DIR}/ddhost.exe ${DDHOST_ARGS}
      OUTPUT_FILE "${WORK_DIR}/windows.out" ERROR_FILE "${WORK_DIR}/windows.err"
      RESULT windows_code)
  file(SIZE "${WORK_DIR}/native.out" native_size)
  if(NOT native_code EQUAL EXPECTED_CODE OR native_size EQUAL 0)
    file(READ "${WORK_DIR}/native.err" shown)
    message(FATAL_ERROR "the native ddhost did not give what this check compares: exit code "
                        "${native_code} (expected ${EXPECTED_CODE}), ${native_size} bytes\n${shown}")
  endif()
  if(NOT windows_code STREQUAL native_code)
    file(READ "${WORK_DIR}/windows.err" shown)
    message(FATAL_ERROR "exit code ${windows_code} under Wine, ${native_code} natively\n${shown}")
  endif()
  foreach(stream IN ITEMS out err)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/native.${stream}"
                            "${WORK_DIR}/windows.${stream}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "the Windows ddhost's std${stream} differs from the native one's: "
                          "diff ${WORK_DIR}/native.${stream} ${WORK_DIR}/windows.${stream}")
    endif()
  endforeach()
  string(REPLACE ";" " " shown "${DDHOST_ARGS}")
  message("ddhost ${shown}: exit code ${native_code}, ${native_size} bytes, identical")
else()
  message(FATAL_ERROR "unknown STEP ${STEP}")
endif()
