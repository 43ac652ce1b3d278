#include "tools/ddhost/lib/component_source.h"

#include "frame/dd_data_model.h"
#include "tools/ddhost/lib/errors.h"

namespace ddhost {
namespace {

// The component linked into ddhost.
class BuiltInComponent final : public Component {
 public:
  host::IDDDataModel& DataModel() override { return data_model_; }
  host::IKernelInformation* KernelInformation() override { return nullptr; }
  std::string Origin() const override { return "built in"; }

 private:
  frame::DDDataModel data_model_;
};

}  // namespace

std::unique_ptr<Component> OpenComponent(const ModuleChoice& choice) {
  if (!choice.path.empty() || !choice.program_id.empty()) {
    throw ModuleError("this ddhost cannot load component modules yet; omit --module and --progid");
  }
  return std::make_unique<BuiltInComponent>();
}

}  // namespace ddhost
