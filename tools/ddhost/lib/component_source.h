#pragma once

// Where ddhost gets the component from. The host talks to the component only through its two
// interfaces, as it would to a loaded module.

#include <memory>
#include <string>

#include "host/dd_data_model.h"
#include "host/kernel_information.h"

namespace ddhost {

// Which component to load: the one built into ddhost (both empty), a module by path, or a
// module by program identifier through the registry.
struct ModuleChoice {
  std::string path;
  std::string program_id;
};

class Component {
 public:
  virtual ~Component() = default;
  virtual host::IDDDataModel& DataModel() = 0;
  // Null when the component offers no kernel information.
  virtual host::IKernelInformation* KernelInformation() = 0;
  // Where the component came from, for messages ("built in", a path).
  virtual std::string Origin() const = 0;
  // Whether the entry of `menu` that shows `target` is present only under a condition. Only the
  // built-in component's menu records tell; a host sees just the entries present now.
  virtual bool ConditionalEntry(const std::string& menu, const std::string& target) const {
    (void)menu;
    (void)target;
    return false;
  }
};

// Throws ModuleError when the module is missing or lacks the exports.
std::unique_ptr<Component> OpenComponent(const ModuleChoice& choice);

}  // namespace ddhost
