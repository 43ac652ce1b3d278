#include "presentation/menu_record.h"

#include "host/host_classes.h"
#include "host/item_access.h"
#include "presentation/resolution.h"

namespace presentation {
namespace {

// The reference an entry hands to the host; null where a lookup found nothing.
host::ItemReferencePtr TargetOf(const MenuEntry& entry, host::Kernel& kernel,
                                host::ComponentModel& model) {
  switch (entry.target) {
    case MenuEntry::Target::Named:
      return host::NewReference(model.Classes(), entry.name, entry.kind);
    case MenuEntry::Target::ElementMember:
      return ResolvePath(kernel, model, *entry.path);
    case MenuEntry::Target::CollectionMember:
      return CollectionMemberReference(kernel, model.Classes(), entry.name, entry.member);
  }
  return nullptr;
}

}  // namespace

void ComputeMenu(const MenuRecord& record, host::Kernel& kernel, host::ComponentModel& model,
                 host::Menu& menu) {
  host::HostClasses& classes = model.Classes();
  if (record.label) menu.Label(*record.label);
  menu.Items(classes.NewMenuItemList());
  for (const MenuEntry& entry : record.entries) {
    if (entry.present_when != nullptr && !variables::Evaluate(*entry.present_when, kernel, classes))
      continue;
    const host::MenuItemPtr item = classes.NewMenuItem();
    // An entry whose lookup failed is still shown, with an empty reference.
    item->SetReference(TargetOf(entry, kernel, model));
    if (entry.flags.display_value) item->SetFlag(host::kMenuItemDisplayValue, true);
    if (entry.flags.read_only) item->SetFlag(host::kMenuItemReadOnly, true);
    // Each entry goes to the list the menu hands out at that moment, the one just set.
    if (const host::MenuItemListPtr list = menu.Items()) list->Add(item, 0, 0);
  }
}

}  // namespace presentation
