/*
 * Answers two questions from the component's compiled-in menu records: whether a menu entry
 * appears only under a condition, and whether a loaded module is the very build those records
 * describe.
 */
#include "tools/ddhost/built_in/menu_conditions.h"

#include "frame/component_identity.h"
#include "presentation/menu_record.h"

namespace ddhost {

// Only the first record named menu is searched. An entry counts when it has a present_when
// condition and a Named target equal to target. An unknown menu gives false.
bool BuiltInConditionalEntry(std::string_view menu, std::string_view target) {
  for (const presentation::MenuRecord& record : presentation::Menus()) {
    if (record.name != menu) continue;
    for (const presentation::MenuEntry& entry : record.entries) {
      if (entry.present_when != nullptr && entry.target == presentation::MenuEntry::Target::Named &&
          entry.name == target) {
        return true;
      }
    }
    return false;
  }
  return false;
}

bool IsBuiltInComponent(std::string_view server_name, std::string_view local_version) {
  return server_name == frame::identity::kServerName &&
         local_version == frame::identity::kLocalVersion;
}

}  // namespace ddhost
