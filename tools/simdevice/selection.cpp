/*
 * Decides whether an enumeration accepts a value: first against the type the component has already
 * computed, and, failing that, by recomputing the variable's attributes through a kernel that
 * reads each host-local variable as an allowing flag of 1.
 */
#include "tools/simdevice/selection.h"

#include <memory>
#include <string>

namespace device {
namespace {

// How the device reads a flag of the host's: as allowing.
constexpr std::int32_t kAllowing = 1;

// Entry keys are compared to the value with exact double equality.
bool Offers(const refhost::RefVariableType& type, double value) {
  for (const auto& entry : type.entries) {
    if (entry.first == value) return true;
  }
  return false;
}

// The model's kernel, except that a variable of the host's own reads as a flag that allows.
class HostFlagsAllowing final : public host::Kernel {
 public:
  explicit HostFlagsAllowing(refhost::Model& model) : model_(model) {}

  host::VariablePtr GetVariable(const host::ItemReferencePtr& reference) override {
    host::VariablePtr found = model_.kernel().GetVariable(reference);
    const auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(found);
    // Anything that is no RefVariable, has no class flags, or lacks the host-local flag passes
    // through unchanged.
    if (!variable || !variable->class_flags ||
        !variable->class_flags->flags.IsTrue(host::kClassLocal)) {
      return found;
    }
    // A fresh variable each time, so the model's own host-local variable keeps its value.
    auto allowing = std::dynamic_pointer_cast<refhost::RefVariable>(model_.classes().NewVariable());
    allowing->value = host::Variant::Long(kAllowing);
    return allowing;
  }
  // The other lookups go straight to the model's kernel.
  host::ItemArrayPtr GetItemArray(const host::ItemReferencePtr& reference) override {
    return model_.kernel().GetItemArray(reference);
  }
  host::CollectionPtr GetCollection(const host::ItemReferencePtr& reference) override {
    return model_.kernel().GetCollection(reference);
  }
  host::ItemPtr GetArrayElement(const host::ItemArrayPtr& array,
                                const host::Variant& index) override {
    return model_.kernel().GetArrayElement(array, index);
  }
  host::ItemPtr GetCollectionMember(const host::CollectionPtr& collection,
                                    std::string_view name) override {
    return model_.kernel().GetCollectionMember(collection, name);
  }
  host::MethodPtr GetMethod(const host::ItemReferencePtr& reference) override {
    return model_.kernel().GetMethod(reference);
  }

 private:
  refhost::Model& model_;
};

}  // namespace

bool Selectable(refhost::Model& model, std::string_view name,
                const refhost::RefVariableType& computed, double value) {
  // An enumeration without entries takes any value, and a value already offered needs no second
  // computation.
  if (computed.entries.empty() || Offers(computed, value)) return true;
  // Computed into an object of its own, so that the device's own variable keeps what its state
  // allows.
  host::ObjectPtr scratch = model.classes().NewVariable();
  HostFlagsAllowing kernel(model);
  // Computes the attributes of `name` into the scratch object, reading host-local flags through
  // the allowing kernel.
  model.component().ComputeVarAttrs(kernel, model, name, scratch);
  const auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(scratch);
  const auto* type =
      variable ? dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get())
               : nullptr;
  // False when the scratch object is no RefVariable or carries no enumeration type.
  return type != nullptr && Offers(*type, value);
}

}  // namespace device
