/*
 * Command-line front end of ddhost. Run builds a CLI11 parser with one subcommand per row of
 * kSubcommands, whose add_options functions bind every option into a single shared Parsed. It then
 * parses, handles help and --version, and calls the handler of the one subcommand given. Most
 * handlers open a Session from the module, state and device choices and write their results to the
 * Streams they are handed. Rules CLI11 cannot check alone, such as options valid only together,
 * are enforced in the handlers by throwing UsageError. Main turns each kind of exception into one
 * bounded error line and an exit code.
 */
#include "tools/ddhost/cli/app.h"
#include "tools/ddhost/cli/audit_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/describe.h"
#include "tools/ddhost/cli/device_time_options.h"
#include "tools/ddhost/cli/dump_json.h"
#include "tools/ddhost/cli/dump_text.h"
#include "tools/ddhost/cli/explain.h"
#include "tools/ddhost/cli/info.h"
#include "tools/ddhost/cli/menu_view.h"
#include "tools/ddhost/cli/option_values.h"
#include "tools/ddhost/cli/report_command.h"
#include "tools/ddhost/cli/run_method.h"
#include "tools/ddhost/cli/scan_command.h"
#include "tools/ddhost/cli/terminal_user.h"
#include "tools/ddhost/cli/version.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/capture_notes.h"
#include "tools/ddhost/host/editing.h"
#include "tools/ddhost/host/remote_device.h"
#include "tools/ddhost/host/run_verdict.h"
#include "tools/ddhost/host/saved_state.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/serve/serve.h"
#include "tools/ddhost/views/menu_tree.h"
#include "tools/ddhost/web/ui_server.h"
#include "tools/shown_text/shown_text.h"
#include "tools/simdevice/process_settings.h"

namespace ddhost {
namespace {

// Upper bound for --max-sessions, --max-connections and both per-address shares; the validators
// refuse larger values before CLI11 converts them.
constexpr std::int64_t kMostSessionsOrConnections = 1024;

// An error as one line of bounded length, whatever input it quotes: the parts that quote input
// are escaped and cut already; this catches what other libraries (the command-line parser, the
// system) put in their messages.
std::string ErrorLine(std::string_view message) {
  return Printable(message, kShownErrorBytes);
}

// Refuses a value outside [low, high] before CLI11 converts it, with the range in the message.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  // CLI11 takes an empty string from the validator as acceptance and any other string as the error
  // message; the last argument is the type shown in help, such as "INT 0..65535" for --port.
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        return ParseWholeNumber(text, low, high) ? std::string()
                                                 : ExpectedWholeNumber(text, low, high);
      },
      "INT " + std::to_string(low) + ".." + std::to_string(high));
}

// Refuses an empty value, which would otherwise stand for the option's absence.
CLI::Validator NotEmpty(const std::string& expected) {
  return CLI::Validator(
      [expected](std::string& text) -> std::string {
        // For example, --pcap "" is refused with expected a file's path, not "" instead of being
        // taken as no capture at all.
        return text.empty() ? "expected " + expected + ", not \"\"" : std::string();
      },
      "");
}

// A per-address share: the one given (from 1 to the global limit), or the default share.
std::size_t Share(const CLI::Option* option, std::size_t given, std::size_t limit,
                  const char* limit_option) {
  // An option not given takes the default share of the limit. The validator bounds a share only by
  // kMostSessionsOrConnections, so the comparison with the limit, known only after parsing, is
  // made here. --max-sessions 8 with --max-sessions-per-address 10 is therefore a usage error
  // naming --max-sessions.
  if (option->count() == 0) return hartip::DefaultShare(limit);
  if (given > limit) {
    throw UsageError(
        option->get_name() + ": " +
        ExpectedWholeNumber(std::to_string(given), 1, static_cast<std::int64_t>(limit)) +
        " (at most " + limit_option + ")");
  }
  return given;
}

// One instance, inside Parsed, receives the module, state, device and language options of
// whichever subcommand is parsed, and the top-level device options too.
struct CommonOptions {
  ModuleChoice module;
  DeviceStateOptions state;
  DeviceChoice device;
  std::string language = "en";
  std::string at;  // --at, read into state.time once parsed
};

// Added both to the top-level parser and, through AddStateOptions, to subcommands; every copy
// binds the same DeviceChoice fields, so the values land in one place wherever they are written.
void AddDeviceOptions(CLI::App& command, CommonOptions& options) {
  command
      .add_option("--device", options.device.url,
                  "Use the device at hartip://HOST[:PORT][?...], through a secured session at "
                  "hartips://HOST[:PORT]?keys=FILE[&...], or on serial:PATH[?...] instead of the "
                  "simulated one")
      ->check(NotEmpty("a device's URL"));
  command
      .add_option("--pcap", options.device.pcap,
                  "With --device: write the session's HART-IP messages to a capture FILE")
      ->check(NotEmpty("a file's path"));
  command.add_flag("--force", options.device.force,
                   "With --device: go on with a device of another type than the component's");
}

void AddModuleOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--module", options.module.path, "Load the component module from PATH");
  command.add_option("--progid", options.module.program_id,
                     "Load the component registered under this program identifier");
  command.add_option("--registry", options.module.registry_file,
                     "The registry file (default: the platform's shared one, docs/ddhost.md)");
}

void AddStateOptions(CLI::App& command, CommonOptions& options) {
  AddModuleOptions(command, options);
  AddDeviceOptions(command, options);
  command.add_flag("--blank", options.state.blank, "Start the device with no value at all");
  command
      .add_option("--state", options.state.state_file, "Load device values from a JSON state file")
      ->check(NotEmpty("a file's path"));
  // allow_extra_args(false) makes each --set take a single NAME=VALUE, so a following word is not
  // swallowed as another assignment; several assignments need the option repeated.
  command.add_option("--set", options.state.sets, "Set one device value (NAME=VALUE), repeatable")
      ->allow_extra_args(false);
  command
      .add_option("--store", options.state.store,
                  "Keep the device's configuration in this store across runs; a new store is set "
                  "up from --blank, --state and --set (docs/store.md)")
      ->check(NotEmpty("a file's path"));
  AddDeviceTimeOptions(command, options.at, options.state.time);
}

void AddLanguageOption(CLI::App& command, CommonOptions& options) {
  command.add_option("--lang", options.language, "Language of labels: en, de, fr, it or kt")
      ->capture_default_str();
}

// The language text is checked only when a handler asks for it, and a bad --lang becomes a usage
// error that lists the choices.
Language ChosenLanguage(const CommonOptions& options) {
  const auto language = ParseLanguage(options.language);
  if (!language) {
    throw UsageError("--lang " + Printable(options.language) + ": expected en, de, fr, it or kt");
  }
  return *language;
}

// "-" sends the text to out. The file is checked after opening and again after close, so a failed
// write or flush is reported as a usage error instead of passing unnoticed.
void WriteOutput(const std::string& path, const std::string& text, std::ostream& out) {
  if (path == "-") {
    out << text;
    return;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw UsageError(path + ": cannot write the file");
  file << text;
  file.close();
  if (!file) throw UsageError(path + ": cannot write the file");
}

// Everything the command line gives, for whichever subcommand it names.
struct Parsed {
  // Every subcommand binds into this one object; only the fields of the parsed subcommand carry
  // command-line values, and the rest keep these defaults.
  CommonOptions options;
  bool json = false;                     // dump
  std::string menu_name = kRootMenu;     // menu
  bool show_all = false;                 // menu
  std::string item_name;                 // describe
  std::string state_path;                // save-state
  bool partial = false;                  // save-state
  std::vector<std::string> assignments;  // edit
  std::string save_after;                // edit, run
  hartip::ServerOptions serve_options;   // serve
  std::uint32_t idle_seconds = 600;      // serve
  std::size_t sessions_per_address = 0;  // serve
  // Kept to ask whether the option was given, which the value alone cannot tell; Share uses it to
  // choose the default share.
  CLI::Option* sessions_share = nullptr;
  std::size_t connections_per_address = 0;  // serve
  CLI::Option* connections_share = nullptr;
  SerialServeChoice serial_serve;      // serve --serial
  std::uint32_t turnaround_ms = 20;    // serve --serial
  ScanChoice scan;                     // scan
  std::size_t plant_devices = 0;       // serve --devices
  std::optional<double> burst_period;  // serve --burst
  std::string plant_file;              // serve --plant
  std::string keys_file;               // serve --keys
  AuditChoice audit;                   // audit
  ReportChoice report;                 // report
  int handshake_seconds = 10;          // serve --handshake-timeout
  std::vector<std::string> hex;        // explain
  std::string method_name;             // run
  // --status values for run, each handed to AddStatusValue after the session is made and before
  // the method runs.
  std::vector<std::string> statuses;
  MethodRunOptions run_options;  // run, edit
  std::int32_t forced_code = 0;
  // forced_code 0 is itself a valid response code, so this option's count tells whether
  // --response-code was given.
  CLI::Option* response_code = nullptr;
  web::UiOptions ui_options;        // ui
  std::uint32_t refresh_ms = 1000;  // ui
  // serve: --serial and the options of either kind of line alone
  CLI::Option* serial = nullptr;
  CLI::Option* line_timing = nullptr;
  CLI::Option* turnaround = nullptr;
  // The HART-IP server's options, gathered so that ServeDevice can refuse any of them given
  // together with --serial.
  std::vector<CLI::Option*> hartip_only;
  std::uint32_t answer_timeout_s = 900;  // ui
  std::uint32_t device_idle_s = 300;     // ui on a plant
};

// The streams a handler writes to and reads from, passed as one value; they are references, so the
// caller of Run owns them.
struct Streams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

void AddAnswerOption(CLI::App& command, Parsed& parsed) {
  // Each --answer takes one value, so several entries are given by repeating the option.
  command.add_option("--answer", parsed.run_options.answers, "An entry for a prompt, repeatable")
      ->allow_extra_args(false);
}

void AddVerboseOption(CLI::App& command, Parsed& parsed) {
  command.add_flag("--verbose", parsed.run_options.show_host_only,
                   "Report the host's own variables too (a reply's response code, table indexes)");
}

void AddModuleChoice(CLI::App& command, Parsed& parsed) {
  AddModuleOptions(command, parsed.options);
}

int Info(Parsed& parsed, Streams& io) {
  auto component = OpenComponent(parsed.options.module);
  io.out << ShowInfo(*component);
  return kExitOk;
}

// Reads the registration before and after the change and shows the difference only when both reads
// give a value; the exit code is kExitOk whenever nothing throws.
int ChangeRegistration(Parsed& parsed, Streams& io, bool enter) {
  auto component = OpenComponent(parsed.options.module);
  const auto before = component->Registration();
  if (enter) {
    component->Register();
  } else {
    component->Unregister();
  }
  const auto after = component->Registration();
  if (before && after) io.out << ShowRegistrationChange(*before, *after, enter);
  return kExitOk;
}
int Register(Parsed& parsed, Streams& io) {
  return ChangeRegistration(parsed, io, true);
}
int Unregister(Parsed& parsed, Streams& io) {
  return ChangeRegistration(parsed, io, false);
}

void AddDumpOptions(CLI::App& command, Parsed& parsed) {
  command.add_flag("--json", parsed.json, "Print the JSON dump (docs/dump-format.md)");
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
}
// ComputeAll runs before either listing; the names of values not read from the device are passed
// to both the JSON and the text form.
int Dump(Parsed& parsed, Streams& io) {
  const Language language = ChosenLanguage(parsed.options);
  Session session(parsed.options.module, parsed.options.state, parsed.options.device);
  session.model().ComputeAll();
  std::vector<std::string> not_read;
  for (const UnreadValue& value : session.unread()) not_read.push_back(value.name);
  if (parsed.json) {
    io.out << DumpModel(session.model(), session.component().KernelInformation(), not_read).Dump();
  } else {
    io.out << ListModel(session.model(), language, {not_read.begin(), not_read.end()});
  }
  return kExitOk;
}

void AddMenuOptions(CLI::App& command, Parsed& parsed) {
  command.add_option("NAME", parsed.menu_name, "The menu to start from")->capture_default_str();
  command.add_flag("--all", parsed.show_all, "Also show invalid entries");
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
}
int Menu(Parsed& parsed, Streams& io) {
  MenuViewOptions view;
  view.language = ChosenLanguage(parsed.options);
  view.show_invalid = parsed.show_all;
  Session session(parsed.options.module, parsed.options.state, parsed.options.device);
  for (const UnreadValue& value : session.unread()) view.not_read.insert(value.name);
  // Captures the local session by reference, so the callback is valid only during this call, which
  // covers ShowMenu.
  view.conditional = [&session](const std::string& in_menu, const std::string& target) {
    return session.component().ConditionalEntry(in_menu, target);
  };
  // A name the item list does not hold as a menu goes to UnknownItem before ShowMenu is asked to
  // show it.
  if (!session.model().item_list().Lookup(host::ItemKind::Menu, parsed.menu_name)) {
    session.UnknownItem("menu", parsed.menu_name, host::ItemKind::Menu);
  }
  io.out << ShowMenu(session.model(), parsed.menu_name, view);
  return kExitOk;
}

void AddDescribeOptions(CLI::App& command, Parsed& parsed) {
  command.add_option("ITEM", parsed.item_name, "The item's name")->required();
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
}
int Describe(Parsed& parsed, Streams& io) {
  const Language language = ChosenLanguage(parsed.options);
  Session session(parsed.options.module, parsed.options.state, parsed.options.device);
  const std::string text = DescribeItem(session.model(), parsed.item_name, language);
  // An empty description is taken as an unknown item and handed to UnknownItem before anything is
  // written.
  if (text.empty()) session.UnknownItem("item", parsed.item_name, std::nullopt);
  io.out << text;
  return kExitOk;
}

void AddSaveStateOptions(CLI::App& command, Parsed& parsed) {
  command.add_option("FILE", parsed.state_path, "The file to write; - for standard output")
      ->required();
  command.add_flag("--partial", parsed.partial,
                   "With --device: write the values that were read when some could not be");
  AddStateOptions(command, parsed.options);
}
int SaveState(Parsed& parsed, Streams& io) {
  Session session(parsed.options.module, parsed.options.state, parsed.options.device);
  // FILE "-" sends the state to standard output through WriteOutput; --partial is passed on to
  // SavedState with the error stream.
  WriteOutput(parsed.state_path, SavedState(session, parsed.partial, io.err), io.out);
  return kExitOk;
}

// A run that did not do all that was asked ends with one line that says so, and its exit code.
int Ended(const RunVerdict& verdict, Streams& io) {
  // A run that ended Done prints nothing here; the exit code comes from the verdict in every case.
  if (verdict.end != RunEnd::Done) io.err << "ddhost: " << verdict.Words() << "\n";
  return verdict.ExitCode();
}

void AddEditOptions(CLI::App& command, Parsed& parsed) {
  command
      .add_option("VARIABLE VALUE", parsed.assignments, "Variables and their new values, in pairs")
      ->required();
  command.add_option("--save-state", parsed.save_after,
                     "Afterwards, write the device state to FILE");
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
  AddAnswerOption(command, parsed);
  AddVerboseOption(command, parsed);
}
int EditValues(Parsed& parsed, Streams& io) {
  const std::vector<std::string>& assignments = parsed.assignments;
  // Values come in pairs; with an odd count the last word is the one without a value, so "edit a 1
  // b" names "b".
  if (assignments.size() % 2 != 0) {
    throw UsageError("edit: expected pairs of VARIABLE VALUE; " + Quoted(assignments.back()) +
                     " has no value");
  }
  EditOptions edit_options;
  // Set in both option sets, so methods run during an edit use the same language as the edit's own
  // output.
  edit_options.language = parsed.run_options.language = ChosenLanguage(parsed.options);
  edit_options.show_host_only = parsed.run_options.show_host_only;
  Session session(parsed.options.module, parsed.options.state, parsed.options.device);
  TerminalUser user(parsed.run_options.answers, io.out, io.out, io.in);
  MethodRunner methods(session, parsed.run_options, user);
  // methods and verdict are locals whose addresses reach Edit through edit_options; both outlive
  // every Edit call in the loop below.
  edit_options.methods = &methods;
  RunVerdict verdict;
  edit_options.verdict = &verdict;
  // Pairs are applied in the order given; the output of each finished edit is already written when
  // a later one fails.
  for (std::size_t i = 0; i < assignments.size(); i += 2) {
    try {
      io.out << Edit(session, assignments[i], assignments[i + 1], edit_options);
    } catch (const DeviceError& error) {
      // A write the device refused ends the edits there, in the words of every run's end.
      if (verdict.end != RunEnd::Refused) throw;
      io.err << "note: " << error.what() << "\n";
      io.err << "ddhost: " << verdict.Words() << "\n";
      // Returning here skips --save-state, so no state file is written after a refused write.
      return verdict.ExitCode();
    }
  }
  if (!parsed.save_after.empty()) {
    WriteOutput(parsed.save_after, SavedState(session, false, io.err), io.out);
  }
  return Ended(verdict, io);
}

void AddServeOptions(CLI::App& command, Parsed& parsed) {
  hartip::ServerOptions& serve_options = parsed.serve_options;
  command.add_option("--bind", serve_options.bind_address, "The address to serve on")
      ->check(NotEmpty("an address"))
      ->capture_default_str();
  command.add_option("--port", serve_options.port, "UDP and TCP port; 0 for any free one")
      ->check(WholeNumber(0, 65535))
      ->capture_default_str();
  command
      .add_option("--idle-timeout", parsed.idle_seconds,
                  "The longest inactivity (seconds) a session is granted")
      ->check(WholeNumber(1, 86400))
      ->capture_default_str();
  command
      .add_option("--max-sessions", serve_options.limits.max_sessions,
                  "Sessions at once, UDP and TCP together")
      ->check(WholeNumber(1, kMostSessionsOrConnections))
      ->capture_default_str();
  parsed.sessions_share =
      command
          .add_option("--max-sessions-per-address", parsed.sessions_per_address,
                      "Sessions at once from one IP address (default: a quarter of the sessions)")
          ->check(WholeNumber(1, kMostSessionsOrConnections));
  command
      .add_option("--max-connections", serve_options.max_connections,
                  "TCP connections at once, with a session or without")
      ->check(WholeNumber(1, kMostSessionsOrConnections))
      ->capture_default_str();
  parsed.connections_share =
      command
          .add_option("--max-connections-per-address", parsed.connections_per_address,
                      "TCP connections at once from one IP address (default: a quarter)")
          ->check(WholeNumber(1, kMostSessionsOrConnections));
  command
      .add_option("--handshake-timeout", parsed.handshake_seconds,
                  "Seconds a TCP connection may go without a session, and a TLS or DTLS "
                  "handshake may take")
      ->check(WholeNumber(1, 600))
      ->capture_default_str();
  command
      .add_option("--keys", parsed.keys_file,
                  "Serve HART-IP version 2 (TLS and DTLS) with the pre-shared keys of this file "
                  "(docs/hart-ip.md)")
      ->check(NotEmpty("a key file's path"));
  command.add_flag("--allow-v1", serve_options.allow_v1,
                   "With --keys: let version-1 sessions in, in the clear (insecure)");
  command
      .add_option("--audit", serve_options.audit_path,
                  "Keep the audit log of sessions in this file too, across restarts")
      ->check(NotEmpty("a file's path"));
  // Each name must match an option added above, since CLI11's get_option throws for a name it does
  // not know.
  for (const char* name :
       {"--bind", "--port", "--idle-timeout", "--max-sessions", "--max-sessions-per-address",
        "--max-connections", "--max-connections-per-address", "--handshake-timeout", "--keys",
        "--allow-v1", "--audit"}) {
    parsed.hartip_only.push_back(command.get_option(name));
  }
  parsed.serial = command
                      .add_option("--serial", parsed.serial_serve.path,
                                  "Serve on this serial port instead of HART-IP; pty: a "
                                  "pseudo-terminal made for it")
                      ->check(NotEmpty("a serial port's path or pty"));
  parsed.line_timing =
      command.add_flag("--line-timing", parsed.serial_serve.options.line_timing,
                       "With --serial: reply after the turnaround, byte by byte at 1200 baud");
  parsed.turnaround =
      command
          .add_option("--turnaround", parsed.turnaround_ms,
                      "With --line-timing: milliseconds from a request's end to the reply")
          ->check(WholeNumber(0, 256))
          ->capture_default_str();
  // Kept so that --plant can exclude it; CLI11 then refuses --devices and --plant given together.
  CLI::Option* devices =
      command
          .add_option("--devices", parsed.plant_devices,
                      "Serve this many simulated devices, tags FT-00001 on (docs/plant-file.md)")
          ->check(WholeNumber(1, static_cast<std::int64_t>(kMostPlantDevices)));
  command.add_option("--plant", parsed.plant_file, "Serve the devices of a plant file")
      ->check(NotEmpty("a file's path"))
      ->excludes(devices);
  command
      .add_option("--burst", parsed.burst_period,
                  "Every device sends its burst message every SECONDS (0.05 to 3600), as "
                  "--set hart.burst_mode=1 --set hart.burst_period=SECONDS")
      ->check(CLI::Range(device::kShortestBurstPeriod, device::kLongestBurstPeriod));
  AddStateOptions(command, parsed.options);
}
// Reads the keys; the server's notes go to the error stream.
void SecureServing(const std::string& keys_file, hartip::ServerOptions& options,
                   std::ostream& err) {
  // The log holds err by reference, so err must outlive the server; it is set whether or not keys
  // are given.
  options.log = [&err](const std::string& line) { err << "ddhost serve: " << line << std::endl; };
  if (keys_file.empty()) {
    // --allow-v1 only loosens a server that has keys, so without --keys it is refused.
    if (options.allow_v1) throw UsageError("serve: --allow-v1 is for a server with --keys");
    return;
  }
  try {
    options.keys = std::make_shared<const hartip::PskKeys>(hartip::ReadKeyFile(keys_file));
  } catch (const std::runtime_error& error) {
    // A key file that cannot be read or understood becomes a usage error with the serve: prefix.
    throw UsageError(std::string("serve: ") + error.what());
  }
}

int ServeDevice(Parsed& parsed, Streams& io) {
  // --device reaches serve through AddStateOptions but has no meaning here, so it is refused
  // first.
  if (!parsed.options.device.url.empty()) {
    throw UsageError("serve: serves the simulated device; --device does not apply");
  }
  // A served device runs, on either kind of line.
  parsed.options.state.time.wall_by_default = true;
  if (parsed.burst_period) {
    // Formatted with the stream's default precision, so 0.05 becomes "0.05"; both settings are
    // appended after any --set already given.
    std::ostringstream period;
    period << *parsed.burst_period;
    parsed.options.state.sets.push_back("hart.burst_mode=1");
    parsed.options.state.sets.push_back("hart.burst_period=" + period.str());
  }
  // Without --serial, the serial line's timing options are refused; with it, the HART-IP options,
  // --devices, --plant and --pcap are refused instead.
  if (parsed.serial->count() == 0) {
    for (const CLI::Option* option : {parsed.line_timing, parsed.turnaround}) {
      if (option->count() > 0) {
        throw UsageError("serve: " + option->get_name() +
                         " is for a serial line; it does not apply without --serial");
      }
    }
  } else {
    if (parsed.plant_devices > 0 || !parsed.plant_file.empty()) {
      throw UsageError("serve: --devices and --plant serve over HART-IP; not with --serial");
    }
    if (!parsed.options.device.pcap.empty()) {
      throw UsageError("serve: --pcap captures HART-IP; it does not apply with --serial");
    }
    for (const CLI::Option* option : parsed.hartip_only) {
      if (option->count() > 0) {
        throw UsageError("serve: " + option->get_name() +
                         " is for HART-IP; it does not apply with --serial");
      }
    }
    // --turnaround only has meaning as the wait of --line-timing, so it needs that flag; without
    // it the default value is still stored but unused by timing.
    if (parsed.turnaround->count() > 0 && !parsed.serial_serve.options.line_timing) {
      throw UsageError("serve: --turnaround is the wait of --line-timing; give --line-timing too");
    }
    parsed.serial_serve.options.turnaround = std::chrono::milliseconds(parsed.turnaround_ms);
    // The serial session is made without a DeviceChoice, matching the refusal of --device above.
    Session session(parsed.options.module, parsed.options.state);
    ServeSerial(session, parsed.serial_serve, io.out, io.err);
    return kExitOk;
  }
  hartip::ServerOptions& serve_options = parsed.serve_options;
  SecureServing(parsed.keys_file, serve_options, io.err);
  // The HART-IP options are completed from the parsed values here, after SecureServing, before
  // either kind of HART-IP serving starts.
  serve_options.handshake_timeout = std::chrono::seconds(parsed.handshake_seconds);
  serve_options.pcap_path = parsed.options.device.pcap;
  serve_options.capture_notes = CaptureNotesTo(&io.err);
  serve_options.limits.max_inactivity = std::chrono::seconds(parsed.idle_seconds);
  serve_options.limits.max_sessions_per_address =
      Share(parsed.sessions_share, parsed.sessions_per_address, serve_options.limits.max_sessions,
            "--max-sessions");
  serve_options.max_connections_per_address =
      Share(parsed.connections_share, parsed.connections_per_address, serve_options.max_connections,
            "--max-connections");
  if (parsed.plant_devices > 0 || !parsed.plant_file.empty()) {
    // --devices N gives N alike devices, --plant the devices of the file; the two cannot both be
    // given.
    const std::vector<PlantDevice> devices = parsed.plant_file.empty()
                                                 ? AlikeDevices(parsed.plant_devices)
                                                 : ReadPlantFile(parsed.plant_file);
    ServePlant(parsed.options.module, parsed.options.state, devices, serve_options, io.out);
    return kExitOk;
  }
  // Without --devices or --plant, one Session is served over HART-IP.
  Session session(parsed.options.module, parsed.options.state);
  Serve(session, serve_options, io.out);
  return kExitOk;
}

void AddExplainOptions(CLI::App& command, Parsed& parsed) {
  command.add_option("HEX", parsed.hex, "The bytes in hexadecimal")->required();
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
}
int ExplainBytes(Parsed& parsed, Streams& io) {
  const Language language = ChosenLanguage(parsed.options);
  // The hex is parsed before the device options are checked, so bad hex is reported first.
  const std::vector<std::uint8_t> bytes = ParseHex(parsed.hex);
  if (!parsed.options.device.url.empty() || !parsed.options.device.pcap.empty()) {
    throw UsageError("explain: reads the bytes given; --device and --pcap do not apply");
  }
  Session session(parsed.options.module, parsed.options.state);
  io.out << Explain(session, bytes, language);
  return kExitOk;
}

void AddAuditOptions(CLI::App& command, Parsed& parsed) {
  AuditChoice& audit = parsed.audit;
  command.add_option("FILE", audit.path, "The trail, or the store it lies beside (STORE.trail)")
      ->required();
  command.add_option("--since", audit.since, "Writes from this time on (UTC, or a date)");
  command.add_option("--until", audit.until, "Writes up to this time (UTC, or a date)");
  command.add_option("--item", audit.item, "Writes that changed this item");
  command.add_option("--who", audit.who, "Writes whose sender's name holds this text");
  command.add_flag("--json", audit.json, "Print the writes as a JSON array (docs/store.md)");
}
int AuditTrail(Parsed& parsed, Streams& io) {
  // Works on the trail file alone; no component or session is opened.
  ListAudit(parsed.audit, io.out, io.err);
  return kExitOk;
}

void AddScanOptions(CLI::App& command, Parsed& parsed) {
  command
      .add_option("--addresses", parsed.scan.addresses,
                  "The polling addresses to poll: FIRST-LAST or one, within 0 to 63")
      ->capture_default_str();
  command.add_flag("--json", parsed.scan.json, "Print the devices as JSON (docs/serial.md)");
  AddStateOptions(command, parsed.options);
}
int ScanLink(Parsed& parsed, Streams& io) {
  // The progress line rewrites itself; only a terminal shows that as meant.
  if (&io.err == &std::cerr && ::isatty(STDERR_FILENO) == 1) parsed.scan.progress = &io.err;
  RunScan(parsed.options.module, parsed.options.state, parsed.options.device, parsed.scan, io.out,
          io.err);
  return kExitOk;
}

void AddRunOptions(CLI::App& command, Parsed& parsed) {
  MethodRunOptions& run_options = parsed.run_options;
  command.add_option("METHOD", parsed.method_name, "The method's name")->required();
  command.add_flag("--trace", run_options.trace, "Print the builtin calls (docs/dump-format.md)");
  command
      .add_option("--abort-after", run_options.abort_after,
                  "Raise the abort flag from the N-th read of it on")
      ->check(WholeNumber(1, std::numeric_limits<std::int32_t>::max()));
  command
      .add_option("--status", parsed.statuses, "What GetStatusValue answers for NAME, repeatable")
      ->allow_extra_args(false);
  parsed.response_code =
      command
          .add_option("--response-code", parsed.forced_code,
                      "The response code the device answers the first command with")
          ->check(WholeNumber(0, 255));
  command.add_option("--save-state", parsed.save_after,
                     "Afterwards, write the device state to FILE");
  AddAnswerOption(command, parsed);
  AddVerboseOption(command, parsed);
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
}
int RunOneMethod(Parsed& parsed, Streams& io) {
  MethodRunOptions& run_options = parsed.run_options;
  run_options.language = ChosenLanguage(parsed.options);
  Session session(parsed.options.module, parsed.options.state, parsed.options.device);
  for (const std::string& status : parsed.statuses) AddStatusValue(session, status, run_options);
  // Set only when the option was given, since the default 0 is itself a response code.
  if (parsed.response_code->count() > 0) run_options.response_code = parsed.forced_code;
  const MethodOutcome outcome =
      RunMethod(session, parsed.method_name, run_options, io.out, io.err, io.in);
  // The state is saved even when the method was aborted, before the abort note is written.
  if (!parsed.save_after.empty()) {
    WriteOutput(parsed.save_after, SavedState(session, false, io.err), io.out);
  }
  if (outcome.aborted) {
    io.err << "note: " << parsed.method_name << " was aborted: " << outcome.reason << "\n";
  }
  return Ended(VerdictOf(outcome), io);
}

void AddUiOptions(CLI::App& command, Parsed& parsed) {
  web::UiOptions& ui = parsed.ui_options;
  command
      .add_option("--bind", ui.bind_address,
                  "The address to serve the page on; another than loopback asks for a token")
      ->check(NotEmpty("an address"))
      ->capture_default_str();
  command.add_option("--port", ui.port, "TCP port; 0 for any free one")
      ->check(WholeNumber(0, 65535))
      ->capture_default_str();
  command
      .add_option("--refresh", parsed.refresh_ms,
                  "Milliseconds between two reads of the values a page shows")
      ->check(WholeNumber(100, 3600000))
      ->capture_default_str();
  command
      .add_option("--max-pages", ui.max_streams, "Pages that listen for refreshed values at once")
      ->check(WholeNumber(1, 64))
      ->capture_default_str();
  command
      .add_option("--answer-timeout", parsed.answer_timeout_s,
                  "Seconds a run's step waits for an answer from a page before the run is aborted")
      ->check(WholeNumber(1, 86400))
      ->capture_default_str();
  command
      .add_option("--max-devices", ui.max_device_sessions,
                  "On a plant: devices open in pages at once, each in a session of its own")
      ->check(WholeNumber(1, 64))
      ->capture_default_str();
  command
      .add_option("--device-idle", parsed.device_idle_s,
                  "On a plant: seconds a device's session stays open with no page using it")
      ->check(WholeNumber(10, 86400))
      ->capture_default_str();
  AddStateOptions(command, parsed.options);
}
int ServeWebUi(Parsed& parsed, Streams& io) {
  web::UiOptions& ui = parsed.ui_options;
  // The options given in milliseconds and seconds become durations here, after parsing.
  ui.refresh_period = std::chrono::milliseconds(parsed.refresh_ms);
  ui.reply_wait = std::chrono::seconds(parsed.answer_timeout_s);
  ui.session_idle = std::chrono::seconds(parsed.device_idle_s);
  const DeviceChoice& device = parsed.options.device;
  ui.connection = device.url.empty() ? "simulated device" : Printable(device.url);
  ui.store = parsed.options.state.store;
  // The page watches a running device, as `serve` serves one.
  parsed.options.state.time.wall_by_default = true;
  if (!device.url.empty()) {
    // A non-null link takes the plant path; a null one falls through to the single session below.
    if (std::unique_ptr<links::FrameLink> io_system = OpenIoSystem(device)) {
      // A plant: its page, and each device's configurator in a session of its own.
      RefuseStateOptions(parsed.options.state);
      Session component(parsed.options.module, DeviceStateOptions{});
      const ModuleChoice module = parsed.options.module;
      const std::string url = device.url;
      web::ServePlantUi(
          component, *io_system,
          [module, url](const MonitoredDevice& row) {
            return std::make_unique<Session>(module, DeviceStateOptions{},
                                             DeviceChoice{.url = url, .long_address = row.address});
          },
          ui, io.out);
      return kExitOk;
    }
  }
  Session session(parsed.options.module, parsed.options.state, device);
  web::ServeUi(session, ui, io.out);
  return kExitOk;
}

void AddReportOptions(CLI::App& command, Parsed& parsed) {
  ReportChoice& report = parsed.report;
  command
      .add_option("--out", report.out,
                  "The file to write (.html or .pdf); - for standard output (HTML only)")
      ->required()
      ->check(NotEmpty("a file's path"));
  command.add_option("--format", report.format,
                     "html or pdf (default: by the file's extension, else html)");
  command.add_option("--by", report.by, "Who makes the report (default: USER@HOST)")
      ->check(NotEmpty("a name"));
  command.add_flag("--overwrite", report.overwrite, "Replace the file when it exists");
  AddStateOptions(command, parsed.options);
  AddLanguageOption(command, parsed.options);
}
// WriteReport is handed the choices and opens what it needs; no Session is made here.
int MakeReport(Parsed& parsed, Streams& io) {
  const Language language = ChosenLanguage(parsed.options);
  WriteReport(parsed.options.module, parsed.options.state, parsed.options.device, language,
              parsed.report, io.out);
  return kExitOk;
}

// One subcommand: its name and summary, the options it adds to its parser, and what it does.
struct Subcommand {
  const char* name;
  const char* summary;
  void (*add_options)(CLI::App& command, Parsed& parsed);
  int (*handle)(Parsed& parsed, Streams& io);
};

// In the order the help lists them.
constexpr Subcommand kSubcommands[] = {
    {"info", "Identity, standard menus, version, registration", AddModuleChoice, Info},
    {"register", "Enter the module in the registry", AddModuleChoice, Register},
    {"unregister", "Remove the module from the registry", AddModuleChoice, Unregister},
    {"dump", "The whole computed data model", AddDumpOptions, Dump},
    {"menu", "The menu tree as a person browses it", AddMenuOptions, Menu},
    {"describe", "One item's attributes", AddDescribeOptions, Describe},
    {"save-state", "Write the device state to a file", AddSaveStateOptions, SaveState},
    {"edit", "Write values as a host does and show what changed", AddEditOptions, EditValues},
    {"serve", "Serve the simulated device over HART-IP or on a serial line", AddServeOptions,
     ServeDevice},
    {"explain", "A HART frame or HART-IP message, field by field", AddExplainOptions, ExplainBytes},
    {"scan", "The devices a link reaches, address by address", AddScanOptions, ScanLink},
    {"run", "Run a method against the device", AddRunOptions, RunOneMethod},
    {"ui", "Serve the web configurator for the device", AddUiOptions, ServeWebUi},
    {"audit", "The trail of writes beside a store", AddAuditOptions, AuditTrail},
    {"report", "A report of the device to file or sign, as HTML or PDF", AddReportOptions,
     MakeReport},
};

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        std::istream& in) {
  CLI::App app{
      "ddhost: a command-line host for the Tavorin 40 device-type component, on a "
      "simulated device"};
  app.name("ddhost");
  app.set_help_all_flag("--help-all", "Show the help of every subcommand");
  // At most one subcommand; none is allowed so that --version and plain help still work.
  app.require_subcommand(0, 1);
  Parsed parsed;
  // Top-level device options bind the same fields as the subcommands' ones, so they may stand
  // before the subcommand's name.
  AddDeviceOptions(app, parsed.options);
  bool show_version = false;
  app.add_flag("--version", show_version,
               "Show ddhost's version and the name, version and device of the component");
  // Pairs each CLI11 subcommand with its table row, so after parsing the handler of the parsed one
  // can be found.
  std::vector<std::pair<CLI::App*, const Subcommand*>> commands;
  for (const Subcommand& subcommand : kSubcommands) {
    CLI::App* command = app.add_subcommand(subcommand.name, subcommand.summary);
    subcommand.add_options(*command, parsed);
    commands.emplace_back(command, &subcommand);
  }

  try {
    // CLI11's parse of a vector expects the arguments in reverse order, last first, and consumes
    // them from the back.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    // Parse errors end with a pointer to the help and the usage exit code.
    err << "ddhost: " << ErrorLine(error.what()) << " (see ddhost --help)\n";
    return kExitUsage;
  }
  // --at is converted only once parsing succeeded, from the text options.at holds.
  if (!parsed.options.at.empty()) parsed.options.state.time.at = ParseSeconds(parsed.options.at);
  for (const auto& [command, subcommand] : commands) {
    // A subcommand whose own help flag was counted prints that subcommand's help and runs nothing.
    if (command->parsed() && command->get_help_ptr() && command->get_help_ptr()->count() > 0) {
      out << command->help();
      return kExitOk;
    }
  }
  // Device notes go to err; set after parsing because a stream is not an option.
  parsed.options.device.notes = &err;
  if (show_version) {
    // ddhost's own version is shown even when no component can be loaded.
    out << "ddhost " << DdhostVersion() << "\n" << std::flush;
    auto component = OpenComponent(parsed.options.module);
    out << ShowComponentVersion(*component);
    return kExitOk;
  }
  // require_subcommand allows one at most, so the first parsed subcommand found is the only one.
  for (const auto& [command, subcommand] : commands) {
    if (!command->parsed()) continue;
    Streams io{out, err, in};
    return subcommand->handle(parsed, io);
  }
  // With no subcommand and no --version, the help is printed and the exit is successful.
  out << app.help();
  return kExitOk;
}

}  // namespace

int Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
         std::istream& in) {
  // Every error leaves Run as an exception. Usage errors map to kExitUsage, module errors to
  // kExitModule, and registry, device and program errors to kExitFailure, each after one bounded
  // line on err.
  try {
    return Run(arguments, out, err, in);
  } catch (const UsageError& error) {
    err << "ddhost: " << ErrorLine(error.what()) << "\n";
    return kExitUsage;
  } catch (const ModuleError& error) {
    err << "ddhost: " << ErrorLine(error.what()) << "\n";
    return kExitModule;
  } catch (const RegistryError& error) {
    err << "ddhost: " << ErrorLine(error.what()) << "\n";
    return kExitFailure;
  } catch (const DeviceError& error) {
    err << "ddhost: " << ErrorLine(error.what()) << "\n";
    return kExitFailure;
  } catch (const ProgramError& error) {
    err << "ddhost: " << ErrorLine(error.what()) << "\n";
    return kExitFailure;
  } catch (const std::exception& error) {
    err << "ddhost: internal error: " << ErrorLine(error.what()) << "\n";
    return kExitFailure;
  } catch (...) {
    err << "ddhost: internal error\n";
    return kExitFailure;
  }
}

}  // namespace ddhost
