/*
 * Fills a host item array from an ItemArrayRecord: sets help when the record has it, installs a
 * new element list through ElementWriter, adds the parameter table's elements first when the
 * record asks for an address table, then the record's own elements. Each element refers either
 * directly to a named item or, when it carries a lookup, to whatever element ResolveElement finds
 * in another item array at a fixed or variable-supplied index; a failed lookup leaves that element
 * without a reference, but it is still added.
 */
#include "host/host_classes.h"
#include "host/item_access.h"
#include "presentation/item_array_record.h"
#include "presentation/parameter_tables.h"
#include "presentation/resolution.h"

namespace presentation {
namespace {

class ElementWriter {
 public:
  // The array's element list is replaced before any Add; if the array then hands back no list, Add
  // still builds each element but drops it.
  ElementWriter(host::Kernel& kernel, host::ComponentModel& model, host::ItemArray& array)
      : kernel_(kernel), model_(model), classes_(model.Classes()) {
    array.Elements(classes_.NewItemArrayElementList());
    list_ = array.Elements();
  }

  void Add(const ElementRecord& entry) {
    const host::ItemArrayElementPtr element = classes_.NewItemArrayElement();
    element->ElementIndex(entry.index);
    if (entry.lookup == nullptr) {
      element->SetReference(host::NewReference(classes_, entry.item, entry.kind));
    } else if (host::ItemReferencePtr found = LookUp(*entry.lookup)) {
      element->SetReference(std::move(found));
    }
    element->Description(entry.description);
    element->Help(entry.help);
    if (list_) list_->Add(element, 0, 0);
  }

  // A table entry becomes a plain element with its index and variable, the record's other fields
  // left at their defaults.
  void Add(const ParameterElement& parameter) {
    Add(ElementRecord{.index = parameter.index, .item = parameter.variable});
  }

 private:
  // The index is the lookup's constant when no index variable is named, otherwise that variable's
  // current value in the kernel.
  host::ItemReferencePtr LookUp(const ElementLookup& lookup) {
    const host::ItemArrayPtr array = ItemArrayView(kernel_, classes_, lookup.array);
    const host::Variant index = lookup.index_variable.empty()
                                    ? host::Variant::Integer(lookup.index)
                                    : host::CurrentValue(lookup.index_variable, kernel_, classes_);
    return ResolveElement(kernel_, model_, array, index,
                          Resolution{.expect = Expect::Anything, .position = lookup.position});
  }

  host::Kernel& kernel_;
  host::ComponentModel& model_;
  host::HostClasses& classes_;
  host::ItemArrayElementListPtr list_;
};

}  // namespace

void ComputeItemArray(const ItemArrayRecord& record, host::Kernel& kernel,
                      host::ComponentModel& model, host::ItemArray& array) {
  if (record.help) array.Help(*record.help);
  ElementWriter writer(kernel, model, array);
  if (record.address_table) {
    for (const ParameterElement& parameter : ParameterTable(record.name)) writer.Add(parameter);
  }
  for (const ElementRecord& element : record.elements) writer.Add(element);
}

}  // namespace presentation
