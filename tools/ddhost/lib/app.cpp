#include "tools/ddhost/lib/app.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

#include "tools/ddhost/lib/describe.h"
#include "tools/ddhost/lib/dump_json.h"
#include "tools/ddhost/lib/dump_text.h"
#include "tools/ddhost/lib/editing.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/explain.h"
#include "tools/ddhost/lib/info.h"
#include "tools/ddhost/lib/menu_view.h"
#include "tools/ddhost/lib/option_values.h"
#include "tools/ddhost/lib/run_method.h"
#include "tools/ddhost/lib/serve.h"
#include "tools/ddhost/lib/session.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/lib/version.h"
#include "tools/ddhost/text/shown_text.h"

namespace ddhost {
namespace {

constexpr const char* kRootMenu = "root_menu";
constexpr std::int64_t kMostSessionsOrConnections = 1024;

// An error as one line of bounded length, whatever input it quotes: the parts that quote input
// are escaped and cut already; this catches what other libraries (the command-line parser, the
// system) put in their messages.
std::string ErrorLine(std::string_view message) {
  return Printable(message, kShownErrorBytes);
}

// Refuses a value outside [low, high] before CLI11 converts it, with the range in the message.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        return ParseWholeNumber(text, low, high) ? std::string()
                                                 : ExpectedWholeNumber(text, low, high);
      },
      "INT " + std::to_string(low) + ".." + std::to_string(high));
}

// A per-address share: the one given (from 1 to the global limit), or the default share.
std::size_t Share(const CLI::Option* option, std::size_t given, std::size_t limit,
                  const char* limit_option) {
  if (option->count() == 0) return hartip::DefaultShare(limit);
  if (given > limit) {
    throw UsageError(
        option->get_name() + ": " +
        ExpectedWholeNumber(std::to_string(given), 1, static_cast<std::int64_t>(limit)) +
        " (at most " + limit_option + ")");
  }
  return given;
}

struct CommonOptions {
  ModuleChoice module;
  DeviceStateOptions state;
  DeviceChoice device;
  std::string language = "en";
};

void AddDeviceOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--device", options.device.url,
                     "Use the device at hartip://HOST[:PORT][?...] instead of the simulated one");
  command.add_option("--pcap", options.device.pcap,
                     "With --device: write the session's HART-IP messages to a capture FILE");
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
  command.add_option("--state", options.state.state_file,
                     "Load device values from a JSON state file");
  command.add_option("--set", options.state.sets, "Set one device value (NAME=VALUE), repeatable")
      ->allow_extra_args(false);
}

void AddLanguageOption(CLI::App& command, CommonOptions& options) {
  command.add_option("--lang", options.language, "Language of labels: en, de, fr, it or kt")
      ->capture_default_str();
}

Language ChosenLanguage(const CommonOptions& options) {
  const auto language = ParseLanguage(options.language);
  if (!language) {
    throw UsageError("--lang " + Printable(options.language) + ": expected en, de, fr, it or kt");
  }
  return *language;
}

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

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        std::istream& in) {
  CLI::App app{
      "ddhost: a command-line host for the Tavorin 40 device-type component, on a "
      "simulated device"};
  app.name("ddhost");
  app.set_help_all_flag("--help-all", "Show the help of every subcommand");
  app.require_subcommand(0, 1);
  CommonOptions options;
  AddDeviceOptions(app, options);
  bool show_version = false;
  app.add_flag("--version", show_version,
               "Show ddhost's version and the name, version and device of the component");

  CLI::App* info = app.add_subcommand("info", "Identity, standard menus, version, registration");
  AddModuleOptions(*info, options);

  CLI::App* enter = app.add_subcommand("register", "Enter the module in the registry");
  AddModuleOptions(*enter, options);
  CLI::App* remove = app.add_subcommand("unregister", "Remove the module from the registry");
  AddModuleOptions(*remove, options);

  CLI::App* dump = app.add_subcommand("dump", "The whole computed data model");
  bool json = false;
  dump->add_flag("--json", json, "Print the JSON dump (docs/dump-format.md)");
  AddStateOptions(*dump, options);
  AddLanguageOption(*dump, options);

  CLI::App* menu = app.add_subcommand("menu", "The menu tree as a person browses it");
  std::string menu_name = kRootMenu;
  bool show_all = false;
  menu->add_option("NAME", menu_name, "The menu to start from")->capture_default_str();
  menu->add_flag("--all", show_all, "Also show invalid entries");
  AddStateOptions(*menu, options);
  AddLanguageOption(*menu, options);

  CLI::App* describe = app.add_subcommand("describe", "One item's attributes");
  std::string item_name;
  describe->add_option("ITEM", item_name, "The item's name")->required();
  AddStateOptions(*describe, options);
  AddLanguageOption(*describe, options);

  CLI::App* save_state = app.add_subcommand("save-state", "Write the device state to a file");
  std::string state_path;
  save_state->add_option("FILE", state_path, "The file to write; - for standard output")
      ->required();
  AddStateOptions(*save_state, options);

  CLI::App* edit = app.add_subcommand("edit", "Write values as a host does and show what changed");
  std::vector<std::string> assignments;
  std::string edit_save;
  edit->add_option("VARIABLE VALUE", assignments, "Variables and their new values, in pairs")
      ->required();
  edit->add_option("--save-state", edit_save, "Afterwards, write the device state to FILE");
  AddStateOptions(*edit, options);
  AddLanguageOption(*edit, options);

  CLI::App* serve = app.add_subcommand("serve", "Serve the simulated device over HART-IP");
  hartip::ServerOptions serve_options;
  std::uint32_t idle_seconds = 600;
  serve->add_option("--bind", serve_options.bind_address, "The address to serve on")
      ->capture_default_str();
  serve->add_option("--port", serve_options.port, "UDP and TCP port; 0 for any free one")
      ->check(WholeNumber(0, 65535))
      ->capture_default_str();
  serve
      ->add_option("--idle-timeout", idle_seconds,
                   "The longest inactivity (seconds) a session is granted")
      ->check(WholeNumber(1, 86400))
      ->capture_default_str();
  serve
      ->add_option("--max-sessions", serve_options.limits.max_sessions,
                   "Sessions at once, UDP and TCP together")
      ->check(WholeNumber(1, kMostSessionsOrConnections))
      ->capture_default_str();
  std::size_t sessions_per_address = 0;
  CLI::Option* sessions_share =
      serve
          ->add_option("--max-sessions-per-address", sessions_per_address,
                       "Sessions at once from one IP address (default: a quarter of the sessions)")
          ->check(WholeNumber(1, kMostSessionsOrConnections));
  serve
      ->add_option("--max-connections", serve_options.max_connections,
                   "TCP connections at once, with a session or without")
      ->check(WholeNumber(1, kMostSessionsOrConnections))
      ->capture_default_str();
  std::size_t connections_per_address = 0;
  CLI::Option* connections_share =
      serve
          ->add_option("--max-connections-per-address", connections_per_address,
                       "TCP connections at once from one IP address (default: a quarter)")
          ->check(WholeNumber(1, kMostSessionsOrConnections));
  AddStateOptions(*serve, options);

  CLI::App* explain =
      app.add_subcommand("explain", "A HART frame or HART-IP message, field by field");
  std::vector<std::string> hex;
  explain->add_option("HEX", hex, "The bytes in hexadecimal")->required();
  AddStateOptions(*explain, options);
  AddLanguageOption(*explain, options);

  CLI::App* run = app.add_subcommand("run", "Run a method against the device");
  std::string method_name;
  std::string run_save;
  std::vector<std::string> statuses;
  MethodRunOptions run_options;
  run->add_option("METHOD", method_name, "The method's name")->required();
  run->add_flag("--trace", run_options.trace, "Print the builtin calls (docs/dump-format.md)");
  run->add_option("--abort-after", run_options.abort_after,
                  "Raise the abort flag from the N-th read of it on")
      ->check(WholeNumber(1, std::numeric_limits<std::int32_t>::max()));
  run->add_option("--status", statuses, "What GetStatusValue answers for NAME, repeatable")
      ->allow_extra_args(false);
  std::int32_t forced_code = 0;
  CLI::Option* response_code =
      run->add_option("--response-code", forced_code,
                      "The response code the device answers the first command with")
          ->check(WholeNumber(0, 255));
  run->add_option("--save-state", run_save, "Afterwards, write the device state to FILE");
  for (CLI::App* asking : {edit, run}) {
    asking->add_option("--answer", run_options.answers, "An entry for a prompt, repeatable")
        ->allow_extra_args(false);
  }
  AddStateOptions(*run, options);
  AddLanguageOption(*run, options);

  try {
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    err << "ddhost: " << ErrorLine(error.what()) << " (see ddhost --help)\n";
    return kExitUsage;
  }
  for (CLI::App* sub :
       {info, enter, remove, dump, menu, describe, save_state, edit, serve, explain, run}) {
    if (sub->parsed() && sub->get_help_ptr() && sub->get_help_ptr()->count() > 0) {
      out << sub->help();
      return kExitOk;
    }
  }

  if (show_version) {
    // ddhost's own version is shown even when no component can be loaded.
    out << "ddhost " << DdhostVersion() << "\n" << std::flush;
    auto component = OpenComponent(options.module);
    out << ShowComponentVersion(*component);
    return kExitOk;
  }
  if (info->parsed()) {
    auto component = OpenComponent(options.module);
    out << ShowInfo(*component);
    return kExitOk;
  }
  if (enter->parsed() || remove->parsed()) {
    auto component = OpenComponent(options.module);
    const auto before = component->Registration();
    if (enter->parsed()) {
      component->Register();
    } else {
      component->Unregister();
    }
    const auto after = component->Registration();
    if (before && after) out << ShowRegistrationChange(*before, *after, enter->parsed());
    return kExitOk;
  }
  if (dump->parsed()) {
    const Language language = ChosenLanguage(options);
    Session session(options.module, options.state, options.device);
    session.model().ComputeAll();
    if (json) {
      out << DumpModel(session.model(), session.component().KernelInformation()).Dump();
    } else {
      out << ListModel(session.model(), language);
    }
    return kExitOk;
  }
  if (menu->parsed()) {
    MenuViewOptions view;
    view.language = ChosenLanguage(options);
    view.show_invalid = show_all;
    Session session(options.module, options.state, options.device);
    view.conditional = [&session](const std::string& in_menu, const std::string& target) {
      return session.component().ConditionalEntry(in_menu, target);
    };
    if (!session.model().item_list().Lookup(host::ItemKind::Menu, menu_name)) {
      session.UnknownItem("menu", menu_name, host::ItemKind::Menu);
    }
    out << ShowMenu(session.model(), menu_name, view);
    return kExitOk;
  }
  if (describe->parsed()) {
    const Language language = ChosenLanguage(options);
    Session session(options.module, options.state, options.device);
    const std::string text = DescribeItem(session.model(), item_name, language);
    if (text.empty()) session.UnknownItem("item", item_name, std::nullopt);
    out << text;
    return kExitOk;
  }
  if (edit->parsed()) {
    if (assignments.size() % 2 != 0) {
      throw UsageError("edit: expected pairs of VARIABLE VALUE; " + Quoted(assignments.back()) +
                       " has no value");
    }
    EditOptions edit_options;
    edit_options.language = run_options.language = ChosenLanguage(options);
    Session session(options.module, options.state, options.device);
    MethodRunner methods(session, run_options, out, out, in);
    edit_options.methods = &methods;
    for (std::size_t i = 0; i < assignments.size(); i += 2) {
      out << Edit(session, assignments[i], assignments[i + 1], edit_options);
    }
    if (!edit_save.empty()) WriteOutput(edit_save, FormatState(session.DeviceState()), out);
    return kExitOk;
  }
  if (run->parsed()) {
    run_options.language = ChosenLanguage(options);
    Session session(options.module, options.state, options.device);
    for (const std::string& status : statuses) AddStatusValue(session, status, run_options);
    if (response_code->count() > 0) run_options.response_code = forced_code;
    const MethodOutcome outcome = RunMethod(session, method_name, run_options, out, err, in);
    if (!run_save.empty()) WriteOutput(run_save, FormatState(session.DeviceState()), out);
    if (outcome.aborted) throw DeviceError(method_name + " was aborted: " + outcome.reason);
    return kExitOk;
  }
  if (save_state->parsed()) {
    Session session(options.module, options.state, options.device);
    WriteOutput(state_path, FormatState(session.DeviceState()), out);
    return kExitOk;
  }
  if (serve->parsed()) {
    if (!options.device.url.empty()) {
      throw UsageError("serve: serves the simulated device; --device does not apply");
    }
    serve_options.pcap_path = options.device.pcap;
    serve_options.limits.max_inactivity = std::chrono::seconds(idle_seconds);
    serve_options.limits.max_sessions_per_address = Share(
        sessions_share, sessions_per_address, serve_options.limits.max_sessions, "--max-sessions");
    serve_options.max_connections_per_address =
        Share(connections_share, connections_per_address, serve_options.max_connections,
              "--max-connections");
    Session session(options.module, options.state);
    Serve(session, serve_options, out);
    return kExitOk;
  }
  if (explain->parsed()) {
    const Language language = ChosenLanguage(options);
    const std::vector<std::uint8_t> bytes = ParseHex(hex);
    if (!options.device.url.empty() || !options.device.pcap.empty()) {
      throw UsageError("explain: reads the bytes given; --device and --pcap do not apply");
    }
    Session session(options.module, options.state);
    out << Explain(session, bytes, language);
    return kExitOk;
  }
  out << app.help();
  return kExitOk;
}

}  // namespace

int Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
         std::istream& in) {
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
  } catch (const std::exception& error) {
    err << "ddhost: internal error: " << ErrorLine(error.what()) << "\n";
    return kExitFailure;
  } catch (...) {
    err << "ddhost: internal error\n";
    return kExitFailure;
  }
}

}  // namespace ddhost
