/*
 * Renders what ddhost knows about a component as column-aligned text: its kernel information, its
 * module's version block and the registry state of its classes. ShowInfo builds the whole report,
 * and ShowRegistration formats one registration state. ShowRegistrationChange compares a state
 * taken before `register` or `unregister` with one taken after, then appends the after state.
 * Labels are padded so values start in one column, and texts whose blanks or emptiness would not
 * show are quoted.
 */
#include "tools/ddhost/cli/info.h"

#include <algorithm>
#include <sstream>

namespace ddhost {
namespace {

// Standard menu entries are listed for ids 0 through this value inclusive.
constexpr std::int32_t kLastStdMenuId = 12;

// A text as it stands, in quotes where blanks at its ends or its emptiness would not show.
std::string Shown(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return "\"" + text + "\"";
  return text;
}

// Pads with blanks up to width. A text that is already as long or longer still gets one blank so
// the next column never touches it, e.g. width 5 turns "ab" into "ab   " and "abcdef" into "abcdef
// ".
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

void ShowVersion(std::ostream& out, const std::optional<VersionBlock>& version) {
  if (!version) {
    out << "version            (none in the module)\n";
    return;
  }
  out << "version\n"
      << "  file version     " << version->file_version << "\n"
      << "  product version  " << version->product_version << "\n";
  for (const auto& [name, text] : version->strings) {
    out << "  " << Padded(name, 17) << Shown(text) << "\n";
  }
}

// True when at least one class has any module recorded in the registry, this one or another.
bool AnyRegistered(const RegistrationState& state) {
  return std::any_of(
      state.classes.begin(), state.classes.end(),
      [](const ClassRegistration& entry) { return !entry.registered_module.empty(); });
}

}  // namespace

std::string ShowRegistration(const RegistrationState& state) {
  std::ostringstream out;
  out << "registry           " << (state.registry.empty() ? "(none)" : state.registry) << "\n";
  // When the state could not be read, only the reason is shown and the classes are skipped.
  if (!state.problem.empty()) {
    out << "  cannot tell: " << state.problem << "\n";
    return out.str();
  }
  // The column is two wider than the longest program id, so every class id lines up with at least
  // two blanks before it.
  std::size_t width = 0;
  for (const ClassRegistration& entry : state.classes) {
    width = std::max(width, entry.program_id.size() + 2);
  }
  for (const ClassRegistration& entry : state.classes) {
    out << "  " << Padded(entry.program_id, width) << entry.class_id << "  ";
    // The checks run in order: missing entry, then differing class id, then whose module it is. A
    // differing class id is reported even when the module matches.
    if (entry.registered_module.empty()) {
      out << "not registered";
    } else if (entry.registered_class_id != entry.class_id) {
      out << "registered as " << entry.registered_class_id << " in " << entry.registered_module;
    } else if (entry.registered_module == state.module) {
      out << "registered, this module";
    } else {
      out << "registered to another module: " << entry.registered_module;
    }
    out << "\n";
  }
  return out.str();
}

std::string ShowRegistrationChange(const RegistrationState& before, const RegistrationState& after,
                                   bool registering) {
  std::ostringstream out;
  // Registering compares whole states, and equal states are reported as already registered.
  // Unregistering only asks whether anything was registered before.
  if (registering) {
    out << (before == after ? after.module + " was already registered in " + after.registry +
                                  "; its entries are written again"
                            : "registered " + after.module + " in " + after.registry)
        << "\n";
  } else {
    out << (AnyRegistered(before)
                ? "unregistered " + after.module + " from " + after.registry
                : after.module + " was not registered in " + after.registry + "; nothing to remove")
        << "\n";
  }
  out << ShowRegistration(after);
  return out.str();
}

std::string ShowInfo(Component& component) {
  std::ostringstream out;
  out << "component          " << component.Origin() << "\n";
  host::IKernelInformation* information = component.KernelInformation();
  if (information == nullptr) {
    out << "kernel information (not offered by this component)\n";
  } else {
    out << "device name        " << information->DeviceName() << "\n"
        << "description        " << information->DeviceDescription() << "\n"
        << "manufacturer       " << information->ManufacturerName() << "\n"
        << "local version      " << Shown(information->GetLocalVersion()) << "\n"
        << "server name        " << information->ServerName() << "\n"
        << "server path        " << information->ServerPath() << "\n"
        << "external help file " << Shown(information->ExternalHelpFile()) << "\n"
        << "standard menus\n";
    for (std::int32_t id = 0; id <= kLastStdMenuId; ++id) {
      const std::string entry = information->StdMenuEntry(id);
      // Ids below 10 get a leading blank so one- and two-digit ids align; an empty entry shows as
      // a dash.
      out << "  " << (id < 10 ? " " : "") << id << "  " << (entry.empty() ? "-" : entry) << "\n";
    }
  }
  ShowVersion(out, component.Version());
  // The registration section appears only when the component reports a state.
  if (const std::optional<RegistrationState> state = component.Registration()) {
    out << ShowRegistration(*state);
  }
  return out.str();
}

}  // namespace ddhost
