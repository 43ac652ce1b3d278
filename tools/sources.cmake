# The sources of the tools' libraries, one list for every build that makes them: the native one
# (tools/*/CMakeLists.txt) and the Windows cross build (platform/windows/cross), which leaves out
# what needs POSIX sockets, terminals or poll(2) and puts its stand-ins in their place. What each
# library is and what it may use: docs/architecture.md.
get_filename_component(DDC_TOOLS ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)

# How texts from outside (input, files, devices) are shown: escaped and cut.
set(DDC_SHOWN_TEXT_SOURCES
  ${DDC_TOOLS}/shown_text/html_text.cpp
  ${DDC_TOOLS}/shown_text/iso_time.cpp
  ${DDC_TOOLS}/shown_text/shown_text.cpp)

# HART's vocabulary and codecs, the link and responder interfaces.
set(DDC_WIRE_SOURCES
  ${DDC_TOOLS}/hartio/wire/device_identity.cpp
  ${DDC_TOOLS}/hartio/wire/field_codec.cpp
  ${DDC_TOOLS}/hartio/wire/frame.cpp
  ${DDC_TOOLS}/hartio/wire/frame_answer.cpp
  ${DDC_TOOLS}/hartio/wire/io_system.cpp
  ${DDC_TOOLS}/hartio/wire/value_codec.cpp)

set(DDC_WIRE_POSIX_SOURCES
  ${DDC_TOOLS}/hartio/wire/poll_clock.cpp)

# What every link to a device shares, whatever carries its frames.
set(DDC_LINKS_SOURCES
  ${DDC_TOOLS}/hartio/links/addressed_device.cpp
  ${DDC_TOOLS}/hartio/links/frame_link.cpp
  ${DDC_TOOLS}/hartio/links/loop_link.cpp
  ${DDC_TOOLS}/hartio/links/url_settings.cpp)

# HART-IP: messages, session rules and the server's protocol, apart from any socket ...
set(DDC_HARTIP_SOURCES
  ${DDC_TOOLS}/hartio/hartip/audit_log.cpp
  ${DDC_TOOLS}/hartio/hartip/device_url.cpp
  ${DDC_TOOLS}/hartio/hartip/direct_pdu.cpp
  ${DDC_TOOLS}/hartio/hartip/hartip_frame_link.cpp
  ${DDC_TOOLS}/hartio/hartip/hartip_message.cpp
  ${DDC_TOOLS}/hartio/hartip/server_core.cpp
  ${DDC_TOOLS}/hartio/hartip/session_rules.cpp)
# ... and its sockets, server loop, client and capture files.
set(DDC_HARTIP_POSIX_SOURCES
  ${DDC_TOOLS}/hartio/hartip/audit_file.cpp
  ${DDC_TOOLS}/hartio/hartip/client.cpp
  ${DDC_TOOLS}/hartio/hartip/datagram_batch.cpp
  ${DDC_TOOLS}/hartio/hartip/endpoint.cpp
  ${DDC_TOOLS}/hartio/hartip/key_file.cpp
  ${DDC_TOOLS}/hartio/hartip/pcap_writer.cpp
  ${DDC_TOOLS}/hartio/hartip/secure_channel.cpp
  ${DDC_TOOLS}/hartio/hartip/server.cpp
  ${DDC_TOOLS}/hartio/hartip/server_datagrams.cpp
  ${DDC_TOOLS}/hartio/hartip/server_streams.cpp
  ${DDC_TOOLS}/hartio/hartip/socket.cpp)

# A serial line through a HART modem: how it is named ...
set(DDC_SERIAL_SOURCES
  ${DDC_TOOLS}/hartio/serial/serial_options.cpp)
# ... and the terminal interface's port, reader, server and link.
set(DDC_SERIAL_POSIX_SOURCES
  ${DDC_TOOLS}/hartio/serial/frame_reader.cpp
  ${DDC_TOOLS}/hartio/serial/line_devices.cpp
  ${DDC_TOOLS}/hartio/serial/serial_link.cpp
  ${DDC_TOOLS}/hartio/serial/serial_server.cpp
  ${DDC_TOOLS}/hartio/serial/tty_port.cpp)

# The simulated flowmeter, its process and a plant of them.
set(DDC_SIMDEVICE_SOURCES
  ${DDC_TOOLS}/simdevice/write_record.cpp
  ${DDC_TOOLS}/simdevice/access_lock.cpp
  ${DDC_TOOLS}/simdevice/burst_schedule.cpp
  ${DDC_TOOLS}/simdevice/command_cache.cpp
  ${DDC_TOOLS}/simdevice/command_fields.cpp
  ${DDC_TOOLS}/simdevice/device_definitions.cpp
  ${DDC_TOOLS}/simdevice/device_process.cpp
  ${DDC_TOOLS}/simdevice/device_responder.cpp
  ${DDC_TOOLS}/simdevice/exchange.cpp
  ${DDC_TOOLS}/simdevice/factory_configuration.cpp
  ${DDC_TOOLS}/simdevice/loop_current.cpp
  ${DDC_TOOLS}/simdevice/method_link.cpp
  ${DDC_TOOLS}/simdevice/own_commands.cpp
  ${DDC_TOOLS}/simdevice/gateway_device.cpp
  ${DDC_TOOLS}/simdevice/plant.cpp
  ${DDC_TOOLS}/simdevice/plant_responder.cpp
  ${DDC_TOOLS}/simdevice/process_model.cpp
  ${DDC_TOOLS}/simdevice/process_settings.cpp
  ${DDC_TOOLS}/simdevice/refusals.cpp
  ${DDC_TOOLS}/simdevice/selection.cpp
  ${DDC_TOOLS}/simdevice/simulated_device.cpp
  ${DDC_TOOLS}/simdevice/transaction_choice.cpp
  ${DDC_TOOLS}/simdevice/transmitter_variables.cpp
  ${DDC_TOOLS}/simdevice/unit_codes.cpp
  ${DDC_TOOLS}/simdevice/write_checks.cpp)

# ddhost: errors, languages, name suggestions, bounded input.
set(DDC_DDHOST_BASE_SOURCES
  ${DDC_TOOLS}/ddhost/base/bounded_input.cpp
  ${DDC_TOOLS}/ddhost/base/host_words.cpp
  ${DDC_TOOLS}/ddhost/base/json_value.cpp
  ${DDC_TOOLS}/ddhost/base/language.cpp
  ${DDC_TOOLS}/ddhost/base/name_suggestion.cpp
  ${DDC_TOOLS}/ddhost/base/number_language.cpp
  ${DDC_TOOLS}/ddhost/base/words/english.cpp
  ${DDC_TOOLS}/ddhost/base/words/french.cpp
  ${DDC_TOOLS}/ddhost/base/words/german.cpp
  ${DDC_TOOLS}/ddhost/base/words/italian.cpp
  ${DDC_TOOLS}/ddhost/base/words/japanese.cpp)

# ddhost: the state file and the plant file.
set(DDC_DDHOST_FILES_SOURCES
  ${DDC_TOOLS}/ddhost/files/plant_file.cpp
  ${DDC_TOOLS}/ddhost/files/state_file.cpp
  ${DDC_TOOLS}/ddhost/files/state_file_origin.cpp)
# ... and the store, on POSIX files (locks, fdatasync, rename).
set(DDC_DDHOST_FILES_POSIX_SOURCES
  ${DDC_TOOLS}/ddhost/files/store_file.cpp
  ${DDC_TOOLS}/ddhost/files/write_trail.cpp)

# ddhost: how values, menu entries and status are shown and entered.
set(DDC_DDHOST_VIEWS_SOURCES
  ${DDC_TOOLS}/ddhost/views/entered_value.cpp
  ${DDC_TOOLS}/ddhost/views/menu_entries.cpp
  ${DDC_TOOLS}/ddhost/views/menu_tree.cpp
  ${DDC_TOOLS}/ddhost/views/named_bits.cpp
  ${DDC_TOOLS}/ddhost/views/status_severity.cpp
  ${DDC_TOOLS}/ddhost/views/unit_names.cpp
  ${DDC_TOOLS}/ddhost/views/value_text.cpp)

# ddhost: the host core, a session with a device and what is done in it.
set(DDC_DDHOST_HOST_SOURCES
  ${DDC_TOOLS}/ddhost/host/device_fit.cpp
  ${DDC_TOOLS}/ddhost/host/device_keeper.cpp
  ${DDC_TOOLS}/ddhost/host/device_report.cpp
  ${DDC_TOOLS}/ddhost/host/device_setup.cpp
  ${DDC_TOOLS}/ddhost/host/device_time.cpp
  ${DDC_TOOLS}/ddhost/host/dynamic_variables.cpp
  ${DDC_TOOLS}/ddhost/host/editing.cpp
  ${DDC_TOOLS}/ddhost/host/host_only.cpp
  ${DDC_TOOLS}/ddhost/host/host_transfer.cpp
  ${DDC_TOOLS}/ddhost/host/method_runner.cpp
  ${DDC_TOOLS}/ddhost/host/method_user.cpp
  ${DDC_TOOLS}/ddhost/host/monitored_device.cpp
  ${DDC_TOOLS}/ddhost/host/plant_monitor.cpp
  ${DDC_TOOLS}/ddhost/host/post_read_actions.cpp
  ${DDC_TOOLS}/ddhost/host/primary_value.cpp
  ${DDC_TOOLS}/ddhost/host/remote_device.cpp
  ${DDC_TOOLS}/ddhost/host/run_verdict.cpp
  ${DDC_TOOLS}/ddhost/host/saved_state.cpp
  ${DDC_TOOLS}/ddhost/host/scan.cpp
  ${DDC_TOOLS}/ddhost/host/session.cpp
  ${DDC_TOOLS}/ddhost/host/value_changes.cpp)

# ddhost: the device report as a document, HTML ...
set(DDC_DDHOST_REPORT_SOURCES
  ${DDC_TOOLS}/ddhost/report/report_html.cpp
  ${DDC_TOOLS}/ddhost/report/report_style.cpp)
# ... printed to PDF by Chromium, and who makes it where.
set(DDC_DDHOST_REPORT_POSIX_SOURCES
  ${DDC_TOOLS}/ddhost/report/report_origin.cpp
  ${DDC_TOOLS}/ddhost/report/report_pdf.cpp)

# ddhost's faces: the web configurator and its HTTP server ...
set(DDC_DDHOST_WEB_SOURCES
  ${DDC_TOOLS}/ddhost/web/api_replies.cpp
  ${DDC_TOOLS}/ddhost/web/device_answers.cpp
  ${DDC_TOOLS}/ddhost/web/device_left_in.cpp
  ${DDC_TOOLS}/ddhost/web/device_sessions.cpp
  ${DDC_TOOLS}/ddhost/web/device_site.cpp
  ${DDC_TOOLS}/ddhost/web/dialog_user.cpp
  ${DDC_TOOLS}/ddhost/web/embedded_lookup.cpp
  ${DDC_TOOLS}/ddhost/web/offline_config.cpp
  ${DDC_TOOLS}/ddhost/web/page_data.cpp
  ${DDC_TOOLS}/ddhost/web/page_server.cpp
  ${DDC_TOOLS}/ddhost/web/plant_server.cpp
  ${DDC_TOOLS}/ddhost/web/plant_site.cpp
  ${DDC_TOOLS}/ddhost/web/plant_table.cpp
  ${DDC_TOOLS}/ddhost/web/request_guard.cpp
  ${DDC_TOOLS}/ddhost/web/stop_on_signal.cpp
  ${DDC_TOOLS}/ddhost/web/trend.cpp
  ${DDC_TOOLS}/ddhost/web/ui_host.cpp
  ${DDC_TOOLS}/ddhost/web/ui_server.cpp)
set(DDC_DDHOST_HTTP_SOURCES
  ${DDC_TOOLS}/ddhost/web/http/event_stream.cpp
  ${DDC_TOOLS}/ddhost/web/http/http_message.cpp
  ${DDC_TOOLS}/ddhost/web/http/http_server.cpp)
# ... the servers of the simulated device ...
set(DDC_DDHOST_SERVE_SOURCES
  ${DDC_TOOLS}/ddhost/serve/serve.cpp)
# ... and the command line, which starts the others.
set(DDC_DDHOST_CLI_SOURCES
  ${DDC_TOOLS}/ddhost/cli/audit_command.cpp
  ${DDC_TOOLS}/ddhost/cli/app.cpp
  ${DDC_TOOLS}/ddhost/cli/describe.cpp
  ${DDC_TOOLS}/ddhost/cli/device_time_options.cpp
  ${DDC_TOOLS}/ddhost/cli/dump_json.cpp
  ${DDC_TOOLS}/ddhost/cli/dump_text.cpp
  ${DDC_TOOLS}/ddhost/cli/explain.cpp
  ${DDC_TOOLS}/ddhost/cli/explain_own.cpp
  ${DDC_TOOLS}/ddhost/cli/info.cpp
  ${DDC_TOOLS}/ddhost/cli/menu_view.cpp
  ${DDC_TOOLS}/ddhost/cli/option_values.cpp
  ${DDC_TOOLS}/ddhost/cli/report_command.cpp
  ${DDC_TOOLS}/ddhost/cli/run_method.cpp
  ${DDC_TOOLS}/ddhost/cli/scan_command.cpp
  ${DDC_TOOLS}/ddhost/cli/terminal_user.cpp
  ${DDC_TOOLS}/ddhost/cli/version.cpp)

# ddhost: the component as a module that the platform loads.
set(DDC_DDHOST_MODULE_SOURCES
  ${DDC_TOOLS}/ddhost/module/module_candidates.cpp
  ${DDC_TOOLS}/ddhost/module/module_component.cpp
  ${DDC_TOOLS}/ddhost/module/open_component.cpp)

# The Windows cross build's stand-ins for what needs POSIX (sockets, signals, terminals, the web
# server's loop), each beside what it stands in for; they fail with a clear reason.
set(DDC_WINDOWS_STAND_IN_SOURCES
  ${DDC_TOOLS}/ddhost/files/windows_unavailable.cpp
  ${DDC_TOOLS}/ddhost/report/windows_unavailable.cpp
  ${DDC_TOOLS}/hartio/hartip/windows_unavailable.cpp
  ${DDC_TOOLS}/hartio/serial/windows_unavailable.cpp
  ${DDC_TOOLS}/ddhost/serve/windows_unavailable.cpp
  ${DDC_TOOLS}/ddhost/web/windows_unavailable.cpp)
