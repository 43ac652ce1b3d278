#pragma once

// Where ddhost gets the component from. The host talks to the component only through its two
// interfaces, as it would to a loaded module. Everything that depends on how the platform loads
// and registers modules lies behind `Component` and `OpenComponent`, so that another platform
// can put its own source in place of this one.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/dd_data_model.h"
#include "host/kernel_information.h"
#include "tools/ddhost/base/errors.h"

namespace ddhost {

// Which component to load: a module by path, a module by program identifier through the
// registry, or (both empty) the module that lies next to ddhost. `registry_file` is the registry
// to look in and register into; empty for the platform's shared one.
struct ModuleChoice {
  std::string path;
  std::string program_id;
  std::string registry_file;
};

// The version block of the module's resources.
struct VersionBlock {
  std::string file_version;     // "1.4.188.39"
  std::string product_version;  // "1.4.0.188"
  // Name and text of each string entry, in the module's order.
  std::vector<std::pair<std::string, std::string>> strings;
};

// What the registry says about one class of the module.
struct ClassRegistration {
  std::string program_id;
  std::string class_id;  // the module's own identifier of the class
  // Where the registry's entry for the program id points; empty when it has none.
  std::string registered_class_id;
  std::string registered_module;
  bool operator==(const ClassRegistration&) const = default;
};

struct RegistrationState {
  std::string registry;  // where the registry is kept
  std::string module;    // the module file the component came from
  std::vector<ClassRegistration> classes;
  // Non-empty when the registry could not be read; `classes` is then empty.
  std::string problem;
  bool operator==(const RegistrationState&) const = default;

  // Whether some class has an entry that names this module.
  bool AnyRegisteredHere() const {
    for (const ClassRegistration& entry : classes) {
      if (!entry.registered_module.empty() && entry.registered_module == module) return true;
    }
    return false;
  }
};

class Component {
 public:
  virtual ~Component() = default;
  virtual host::IDDDataModel& DataModel() = 0;
  // Null when the component offers no kernel information.
  virtual host::IKernelInformation* KernelInformation() = 0;
  // Where the component came from, for messages (a path, and how it was found).
  virtual std::string Origin() const = 0;
  // Whether the entry of `menu` that shows `target` is present only under a condition. A host
  // sees just the entries present now; only the menu records of the component that ddhost is
  // built with tell, and only about that very component (built_in/menu_conditions.h).
  virtual bool ConditionalEntry(const std::string& menu, const std::string& target) const {
    (void)menu;
    (void)target;
    return false;
  }
  // The module's version block; nothing when the component's source has none.
  virtual std::optional<VersionBlock> Version() const { return std::nullopt; }
  // What the registry says about the module's classes; nothing when the source has no registry.
  virtual std::optional<RegistrationState> Registration() const { return std::nullopt; }
  // Enter the module in the registry through its own entry points, or remove it again. Throw
  // ModuleError when the module or the registry refuses.
  virtual void Register() { throw ModuleError("this component cannot be registered"); }
  virtual void Unregister() { throw ModuleError("this component cannot be unregistered"); }
};

// Throws ModuleError when the module is missing, cannot be loaded, lacks the exports or does not
// make the component's classes; UsageError for a contradictory choice.
std::unique_ptr<Component> OpenComponent(const ModuleChoice& choice);

}  // namespace ddhost
