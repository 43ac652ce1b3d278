# libFuzzer targets. The main build uses g++; libFuzzer comes with clang, so each target is one
# clang command over the few sources it needs (each needs the standard library only). Each runs
# as a test for a bounded time from the seed corpus beside its driver, corpus/NAME.

set(DDC_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs as a test")

find_program(DDC_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
set(DDC_FUZZ_READY FALSE)
if(DDC_CLANGXX)
  set(probe_source ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
  file(WRITE ${probe_source}
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(
    COMMAND ${DDC_CLANGXX} -fsanitize=fuzzer,address ${probe_source} -o
            ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_VARIABLE probe_error)
  if(probe_result EQUAL 0)
    set(DDC_FUZZ_READY TRUE)
  else()
    set(DDC_FUZZ_WHY "${DDC_CLANGXX} cannot link -fsanitize=fuzzer (install libclang-rt-dev)")
  endif()
else()
  set(DDC_FUZZ_WHY "clang++ is not installed (install clang and libclang-rt-dev)")
endif()

# ddc_fuzz_target(NAME name TEST test DRIVER file SOURCES ... HEADERS ...): the fuzz target
# fuzz_NAME from DRIVER (in the calling folder) and SOURCES, rebuilt when any of them or HEADERS
# change, run as the test TEST from the seeds in corpus/NAME.
function(ddc_fuzz_target)
  cmake_parse_arguments(FUZZ "" "NAME;TEST;DRIVER" "SOURCES;HEADERS;LIBS" ${ARGN})
  if(NOT DDC_FUZZ_READY)
    add_test(NAME ${FUZZ_TEST} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${DDC_FUZZ_WHY}")
    set_tests_properties(${FUZZ_TEST} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
    return()
  endif()
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/fuzz_${FUZZ_NAME})
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${DDC_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=all -I${PROJECT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/${FUZZ_DRIVER} ${FUZZ_SOURCES} -o ${binary} ${FUZZ_LIBS}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${FUZZ_DRIVER} ${FUZZ_SOURCES} ${FUZZ_HEADERS}
    COMMENT "clang++ -fsanitize=fuzzer: fuzz_${FUZZ_NAME}"
    VERBATIM)
  add_custom_target(ddc_fuzz_${FUZZ_NAME} ALL DEPENDS ${binary})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus_${FUZZ_NAME})
  file(MAKE_DIRECTORY ${work})
  # New inputs go to the work folder; the seeds are only read.
  add_test(NAME ${FUZZ_TEST}
           COMMAND ${binary} -max_total_time=${DDC_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 ${work} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${FUZZ_NAME})
  set_tests_properties(${FUZZ_TEST} PROPERTIES TIMEOUT 300)
endfunction()
