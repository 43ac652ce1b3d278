#pragma once

// One level of a menu as a host presents it: each entry's kind, name and label in one language,
// with the marks a person sees (read-only, invalid, present only under a condition). The text
// tree of `ddhost menu` and the web page both read menus through it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "refhost/model.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

// Whether the entry of `menu` that shows `target` is present only under a condition.
using ConditionalEntryTest =
    std::function<bool(const std::string& menu, const std::string& target)>;

struct MenuEntryView {
  enum class Kind { Variable, Method, Menu, Other, Dangling };
  Kind kind = Kind::Other;
  std::string name;      // empty for a dangling entry
  std::string label;     // in the chosen language; the name when the item has no label
  bool missing = false;  // a variable that is not registered
  bool invalid = false;
  bool read_only = false;  // the entry's flag or the variable's handling
  bool conditional = false;
};

struct MenuLevel {
  std::string label;
  bool has_entries = false;            // false: the menu has no entry list
  std::vector<MenuEntryView> entries;  // invalid ones too, marked
};

// The entries of `menu` as they are now; null `conditional`: none is marked.
MenuLevel ReadMenuLevel(refhost::Model& model, const std::string& menu, Language language,
                        const ConditionalEntryTest& conditional);

// A label in `language`, or `name` when there is none.
std::string LabelOr(const std::optional<std::string>& label, const std::string& name,
                    Language language);

}  // namespace ddhost
