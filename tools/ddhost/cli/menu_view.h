#pragma once

// The menu tree as a person browses it: labels in one language, variables with their values,
// marks for read-only, invalid and conditional entries.

#include <functional>
#include <set>
#include <string>

#include "refhost/model.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/views/menu_entries.h"

namespace ddhost {

struct MenuViewOptions {
  Language language = Language::English;
  bool show_invalid = false;  // --all
  // Whether the entry of `menu` that shows `target` is present only under a condition; null:
  // no entry is marked.
  ConditionalEntryTest conditional;
  // Variables whose values could not be read from the device: shown as not read.
  std::set<std::string> not_read;
};

// The tree below `menu`, which must be a registered menu.
std::string ShowMenu(refhost::Model& model, const std::string& menu,
                     const MenuViewOptions& options);

}  // namespace ddhost
