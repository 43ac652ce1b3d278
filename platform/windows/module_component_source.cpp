// The native reference for the Windows build's checks: ddhost's component taken from the
// portable module by path (--module), through the platform layer's loader, so that its dump
// shows the component's identity as the Windows ddhost's does. Linked in place of ddhost's own
// component source.

#include "platform/component_classes.h"
#include "platform/platform_error.h"
#include "tools/ddhost/lib/component_source.h"
#include "tools/ddhost/lib/errors.h"

namespace ddhost {
namespace {

class ModuleComponent final : public Component {
 public:
  explicit ModuleComponent(const std::string& path)
      : module_(platform::Module::Load(path)),
        information_(platform::CreateKernelInformation(*module_)),
        data_model_(platform::CreateDDDataModel(*module_)),
        origin_(path) {}

  host::IDDDataModel& DataModel() override { return *data_model_; }
  host::IKernelInformation* KernelInformation() override { return &*information_; }
  std::string Origin() const override { return origin_; }

 private:
  std::shared_ptr<platform::Module> module_;
  platform::ObjectRef<host::IKernelInformation> information_;
  platform::ObjectRef<host::IDDDataModel> data_model_;
  std::string origin_;
};

}  // namespace

std::unique_ptr<Component> OpenComponent(const ModuleChoice& choice) {
  if (choice.path.empty()) throw ModuleError("this reference host needs --module PATH");
  try {
    return std::make_unique<ModuleComponent>(choice.path);
  } catch (const platform::PlatformError& error) {
    throw ModuleError(error.what());
  }
}

}  // namespace ddhost
