# libFuzzer targets for the HART frame decoder and for the HART-IP server's message handling, run
# from the seed corpus of real frames and messages beside this file (cmake/fuzz.cmake).

set(wire_dir ${PROJECT_SOURCE_DIR}/tools/hartio/wire)
set(hartip_dir ${PROJECT_SOURCE_DIR}/tools/hartio/hartip)
set(hartip_headers ${wire_dir}/frame.h ${wire_dir}/commands.h ${wire_dir}/frame_answer.h
                   ${wire_dir}/frame_responder.h ${hartip_dir}/hartip_message.h
                   ${hartip_dir}/server_core.h ${hartip_dir}/session_rules.h
                   ${hartip_dir}/audit_log.h ${hartip_dir}/direct_pdu.h ${hartip_dir}/endpoint.h)

ddc_fuzz_target(NAME frame TEST hartip.fuzz.frame DRIVER fuzz_frame.cpp
                SOURCES ${wire_dir}/frame.cpp HEADERS ${hartip_headers})
ddc_fuzz_target(NAME io_system TEST hartip.fuzz.io_system DRIVER fuzz_io_system.cpp
                SOURCES ${wire_dir}/frame.cpp ${wire_dir}/io_system.cpp
                HEADERS ${hartip_headers} ${wire_dir}/io_system.h)
ddc_fuzz_target(NAME server TEST hartip.fuzz.server DRIVER fuzz_server.cpp
                SOURCES ${wire_dir}/frame.cpp ${hartip_dir}/hartip_message.cpp
                        ${hartip_dir}/server_core.cpp ${hartip_dir}/session_rules.cpp
                        ${hartip_dir}/audit_log.cpp ${hartip_dir}/direct_pdu.cpp
                        ${wire_dir}/frame_answer.cpp
                HEADERS ${hartip_headers})
