# libFuzzer targets for the HART frame decoder and for the HART-IP server's message handling, run
# from the seed corpus of real frames and messages beside this file (cmake/fuzz.cmake).

set(hartip_dir ${PROJECT_SOURCE_DIR}/tools/ddhost/hartip)
set(hartip_headers ${hartip_dir}/hart_frame.h ${hartip_dir}/hartip_message.h
                   ${hartip_dir}/server_core.h ${hartip_dir}/session_rules.h
                   ${hartip_dir}/frame_answer.h)

ddc_fuzz_target(NAME frame TEST hartip.fuzz.frame DRIVER fuzz_frame.cpp
                SOURCES ${hartip_dir}/hart_frame.cpp HEADERS ${hartip_headers})
ddc_fuzz_target(NAME server TEST hartip.fuzz.server DRIVER fuzz_server.cpp
                SOURCES ${hartip_dir}/hart_frame.cpp ${hartip_dir}/hartip_message.cpp
                        ${hartip_dir}/server_core.cpp ${hartip_dir}/session_rules.cpp
                        ${hartip_dir}/frame_answer.cpp
                HEADERS ${hartip_headers})
