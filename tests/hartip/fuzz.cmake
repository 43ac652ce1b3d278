# libFuzzer targets for the HART frame decoder and for the HART-IP server's message handling.
# The main build uses g++; libFuzzer comes with clang, so each target is one clang command over
# the few sources it needs (the codecs depend on the standard library only). Each runs as a test
# for a bounded time from the seed corpus of real frames and messages beside this file.

set(DDC_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs as a test")
set(DDC_FUZZ_SKIP_CODE 77)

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

set(hartip_dir ${PROJECT_SOURCE_DIR}/tools/ddhost/hartip)

# One fuzz target: its driver here and the sources it exercises.
function(ddc_fuzz_target name driver)
  set(sources ${ARGN})
  set(test_name hartip.fuzz.${name})
  if(NOT DDC_FUZZ_READY)
    add_test(NAME ${test_name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${DDC_FUZZ_WHY}")
    set_tests_properties(${test_name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
    return()
  endif()
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name})
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${DDC_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=all -I${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${driver}
            ${sources} -o ${binary}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${driver} ${sources} ${hartip_dir}/hart_frame.h
            ${hartip_dir}/hartip_message.h ${hartip_dir}/server_core.h
    COMMENT "clang++ -fsanitize=fuzzer: fuzz_${name}"
    VERBATIM)
  add_custom_target(ddc_fuzz_${name} ALL DEPENDS ${binary})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus_${name})
  file(MAKE_DIRECTORY ${work})
  # New inputs go to the work folder; the seeds are only read.
  add_test(NAME ${test_name}
           COMMAND ${binary} -max_total_time=${DDC_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 ${work} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  set_tests_properties(${test_name} PROPERTIES TIMEOUT 300)
endfunction()

ddc_fuzz_target(frame fuzz_frame.cpp ${hartip_dir}/hart_frame.cpp)
ddc_fuzz_target(server fuzz_server.cpp ${hartip_dir}/hart_frame.cpp
                ${hartip_dir}/hartip_message.cpp ${hartip_dir}/server_core.cpp)
