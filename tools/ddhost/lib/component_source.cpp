#include "tools/ddhost/lib/component_source.h"

#include "frame/dd_data_model.h"
#include "frame/kind_tables.h"
#include "tools/ddhost/lib/errors.h"

namespace ddhost {
namespace {

// The component linked into ddhost.
class BuiltInComponent final : public Component {
 public:
  host::IDDDataModel& DataModel() override { return data_model_; }
  host::IKernelInformation* KernelInformation() override { return nullptr; }
  std::string Origin() const override { return "built in"; }
  bool ConditionalEntry(const std::string& menu, const std::string& target) const override {
    const presentation::MenuRecord* record = frame::MenuTable().Find(menu);
    if (record == nullptr) return false;
    for (const presentation::MenuEntry& entry : record->entries) {
      if (entry.present_when != nullptr && entry.target == presentation::MenuEntry::Target::Named &&
          entry.name == target) {
        return true;
      }
    }
    return false;
  }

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
