/*
 * Reads one menu level for display. ReadMenuLevel finds the menu through refhost::Current and
 * walks its item list, turning each menu item into a MenuEntryView whose kind follows the item's
 * reference. Variables, methods and submenus are then looked up by name for their labels and
 * marks, and any failed lookup leaves the name as the label. An item without a reference becomes a
 * Dangling entry with an empty name, and list entries that are not menu items are skipped.
 */
#include "tools/ddhost/views/menu_entries.h"

#include "refhost/method_objects.h"
#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"

namespace ddhost {
namespace {

void ReadVariable(refhost::Model& model, Language language, MenuEntryView& view) {
  auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Current(model, host::ItemKind::Variable, view.name));
  // A variable that Current does not return is marked missing and keeps its name as its label.
  if (!variable) {
    view.missing = true;
    return;
  }
  view.label = LabelOr(variable->label, view.name, language);
  view.invalid = !variable->valid;
  // Handling the component never set is the host's default: read and write.
  const bool writable =
      !variable->handling.touched() || variable->handling.IsTrue(host::kHandlingWrite);
  // The item's own read-only flag is kept, so either the flag or the handling can make the entry
  // read-only.
  view.read_only = view.read_only || !writable;
}

}  // namespace

std::string LabelOr(const std::optional<std::string>& label, const std::string& name,
                    Language language) {
  if (!label) return name;
  const std::string text = InLanguage(*label, language);
  // A label that is empty in the chosen language also falls back to the name.
  return text.empty() ? name : text;
}

MenuLevel ReadMenuLevel(refhost::Model& model, const std::string& menu, Language language,
                        const ConditionalEntryTest& conditional) {
  MenuLevel level;
  auto root = std::dynamic_pointer_cast<refhost::RefMenu>(
      refhost::Current(model, host::ItemKind::Menu, menu));
  // A menu that is not found still gets a label (its name) but no entries.
  level.label = LabelOr(root ? root->label : std::nullopt, menu, language);
  const auto* list =
      root ? dynamic_cast<const refhost::RefMenuItemList*>(root->items.get()) : nullptr;
  // With no item list, has_entries stays false, whether the menu lacks a list or was not found at
  // all.
  if (list == nullptr) return level;
  level.has_entries = true;
  for (const auto& entry : list->entries) {
    const auto* item = dynamic_cast<const refhost::RefMenuItem*>(entry.get());
    if (item == nullptr) continue;
    MenuEntryView view;
    if (!item->reference) {
      view.kind = MenuEntryView::Kind::Dangling;
      level.entries.push_back(std::move(view));
      continue;
    }
    view.name = refhost::NameOf(item->reference);
    view.label = view.name;
    // An empty `conditional` is never called, and every entry stays unmarked.
    view.conditional = conditional && conditional(menu, view.name);
    view.read_only = item->flags.IsTrue(host::kMenuItemReadOnly);
    switch (refhost::KindOf(item->reference)) {
      case host::ItemKind::Variable:
        view.kind = MenuEntryView::Kind::Variable;
        ReadVariable(model, language, view);
        break;
      case host::ItemKind::Method: {
        view.kind = MenuEntryView::Kind::Method;
        auto method = std::dynamic_pointer_cast<refhost::RefMethod>(
            refhost::Current(model, host::ItemKind::Method, view.name));
        // A method that is not found is not marked invalid; only a found method whose valid is
        // false is.
        view.invalid = method && !method->valid;
        view.label = LabelOr(method ? method->label : std::nullopt, view.name, language);
        break;
      }
      case host::ItemKind::Menu: {
        view.kind = MenuEntryView::Kind::Menu;
        auto submenu = std::dynamic_pointer_cast<refhost::RefMenu>(
            refhost::Current(model, host::ItemKind::Menu, view.name));
        view.label = LabelOr(submenu ? submenu->label : std::nullopt, view.name, language);
        break;
      }
      default:
        // Other item kinds are kept, labelled by their name.
        view.kind = MenuEntryView::Kind::Other;
    }
    level.entries.push_back(std::move(view));
  }
  return level;
}

}  // namespace ddhost
