#pragma once

// The component as a host gets it: a module loaded through the platform layer, both classes
// created through its class objects, its resources read from its file, its registration done by
// its own entry points into the registry file.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/loader.h"
#include "tools/ddhost/host/component_source.h"

namespace ddhost {

class ModuleComponent final : public Component {
 public:
  // Loads the module file by path and creates both classes. Throws ModuleError.
  static std::unique_ptr<ModuleComponent> FromFile(const std::filesystem::path& file,
                                                   std::string registry_choice);
  // Finds both classes under the program ids `<prefix>.KernelInformation` and
  // `<prefix>.DDDataModel` in the registry, loads the modules the registry names and creates
  // the classes by the class ids it gives. `program_id` is either class's program id or the
  // prefix alone. Throws ModuleError, or UsageError for a malformed program id.
  static std::unique_ptr<ModuleComponent> FromProgramId(const std::string& program_id,
                                                        std::string registry_choice);

  host::IDDDataModel& DataModel() override { return *data_model_; }
  host::IKernelInformation* KernelInformation() override { return information_.get(); }
  std::string Origin() const override { return origin_; }
  bool ConditionalEntry(const std::string& menu, const std::string& target) const override;
  std::optional<VersionBlock> Version() const override;
  std::optional<RegistrationState> Registration() const override;
  void Register() override;
  void Unregister() override;

 private:
  ModuleComponent(std::filesystem::path file, std::string origin, std::string registry_choice,
                  platform::ObjectRef<host::IKernelInformation> information,
                  platform::ObjectRef<host::IDDDataModel> data_model);

  std::filesystem::path file_;  // the module that makes DDDataModel
  std::string origin_;
  std::string registry_choice_;  // empty: the platform's shared registry file
  platform::ObjectRef<host::IKernelInformation> information_;
  platform::ObjectRef<host::IDDDataModel> data_model_;
  // Whether the module is the component ddhost was built with, whose menu records ddhost holds.
  bool is_built_in_component_ = false;
};

// The registry file that `registry_choice` names, or the platform's shared one when it is
// empty. Throws RegistryError when there is none, or when it names a folder.
std::filesystem::path ChosenRegistryFile(const std::string& registry_choice);

}  // namespace ddhost
