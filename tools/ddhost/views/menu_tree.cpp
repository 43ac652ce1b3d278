/*
 * Reads the tree below one menu depth first. TreeReader::Open reads one level with ReadMenuLevel
 * and calls Submenu for each menu entry, which opens it recursively. open_ is a stack of the menu
 * names on the current path, pushed before the children are read and popped after. A menu met
 * again below itself is therefore marked OpenAbove instead of recursing forever, and depth is
 * capped at kDeepestMenu.
 */
#include "tools/ddhost/views/menu_tree.h"

#include <algorithm>

namespace ddhost {
namespace {

class TreeReader {
 public:
  TreeReader(refhost::Model& model, Language language, const ConditionalEntryTest& conditional)
      : model_(model), language_(language), conditional_(conditional) {}

  // Reads the entries of `node`, a menu whose own entry sits at `depth` (the root at 0).
  void Open(MenuTreeNode& node, std::size_t depth) {
    MenuLevel level = ReadMenuLevel(model_, node.entry.name, language_, conditional_);
    // Only the root needs its label here; each child's label already came from its parent's level.
    if (depth == 0) node.entry.label = level.label;
    if (!level.has_entries) {
      node.opened = MenuTreeNode::Opened::NoEntries;
      return;
    }
    node.opened = MenuTreeNode::Opened::Yes;
    open_.push_back(node.entry.name);
    for (MenuEntryView& entry : level.entries) {
      MenuTreeNode child;
      child.entry = std::move(entry);
      if (child.entry.kind == MenuEntryView::Kind::Menu) Submenu(child, depth + 1);
      node.entries.push_back(std::move(child));
    }
    open_.pop_back();
  }

 private:
  void Submenu(MenuTreeNode& node, std::size_t depth) {
    // Only the current path is searched, so one submenu listed under two different parents is
    // opened under each.
    if (std::find(open_.begin(), open_.end(), node.entry.name) != open_.end()) {
      node.opened = MenuTreeNode::Opened::OpenAbove;
    } else if (depth >= kDeepestMenu) {
      node.opened = MenuTreeNode::Opened::TooDeep;
    } else {
      Open(node, depth);
    }
  }

  refhost::Model& model_;
  Language language_;
  // A reference: the reader lives only within ReadMenuTree, inside the caller's argument's
  // lifetime.
  const ConditionalEntryTest& conditional_;
  std::vector<std::string> open_;  // the menus from the root down to the one being read
};

}  // namespace

MenuTreeNode ReadMenuTree(refhost::Model& model, const std::string& menu, Language language,
                          const ConditionalEntryTest& conditional) {
  MenuTreeNode root;
  root.entry.kind = MenuEntryView::Kind::Menu;
  root.entry.name = menu;
  TreeReader(model, language, conditional).Open(root, 0);
  return root;
}

}  // namespace ddhost
