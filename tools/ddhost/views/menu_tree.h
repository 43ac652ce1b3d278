#pragma once

// The tree of menus below one menu as a person browses it: each submenu opened in place, except
// one that is open above already (a menu may lead back to itself) or one nested too deep. The
// text of `ddhost menu` and the device report both walk this tree, so they group and order the
// entries alike.

#include <cstddef>
#include <string>
#include <vector>

#include "refhost/model.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/views/menu_entries.h"

namespace ddhost {

// The menu a host starts from.
inline constexpr const char* kRootMenu = "root_menu";

// Submenus deeper than this are not opened.
inline constexpr std::size_t kDeepestMenu = 16;

struct MenuTreeNode {
  // How a menu's entries below it were read; entries other than menus are leaves.
  enum class Opened { Leaf, Yes, NoEntries, OpenAbove, TooDeep };
  MenuEntryView entry;  // for the tree's root: a menu entry with the root's name and label
  Opened opened = Opened::Leaf;
  std::vector<MenuTreeNode> entries;  // invalid ones too, marked; filled when opened is Yes
};

// The tree below `menu`, which must be a registered menu; null `conditional`: no entry is
// marked.
MenuTreeNode ReadMenuTree(refhost::Model& model, const std::string& menu, Language language,
                          const ConditionalEntryTest& conditional);

}  // namespace ddhost
