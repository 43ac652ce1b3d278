#include "tools/ddhost/cli/menu_view.h"

#include <sstream>
#include <vector>

#include "refhost/variable_objects.h"
#include "tools/ddhost/base/host_words.h"
#include "tools/ddhost/views/menu_tree.h"
#include "tools/ddhost/views/value_text.h"

namespace ddhost {
namespace {

constexpr std::size_t kLabelColumn = 34;

// Characters on screen, counting each UTF-8 sequence once.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

class MenuPrinter {
 public:
  MenuPrinter(refhost::Model& model, const MenuViewOptions& options)
      : model_(model), options_(options) {}

  std::string Print(const std::string& menu) {
    const MenuTreeNode root = ReadMenuTree(model_, menu, options_.language, options_.conditional);
    out_ << root.entry.label << "  (" << menu << ")\n";
    Entries(root, 1);
    return out_.str();
  }

 private:
  void Line(std::size_t depth, const std::string& marker, const std::string& label,
            const std::string& value, const std::vector<std::string>& marks) {
    std::string line(depth * 2, ' ');
    line += marker;
    line += label;
    if (!value.empty()) {
      const std::size_t width = Width(line);
      line += width + 1 < kLabelColumn ? std::string(kLabelColumn - width, ' ') : "  ";
      line += value;
    }
    for (const std::string& mark : marks) line += "  [" + mark + "]";
    out_ << line << "\n";
  }

  // The entries of an opened menu, one line each, at `depth`.
  void Entries(const MenuTreeNode& menu, std::size_t depth) {
    if (menu.opened == MenuTreeNode::Opened::NoEntries) {
      Line(depth, "", "(" + std::string(WordIn(options_.language, Word::NoEntries)) + ")", "", {});
      return;
    }
    for (const MenuTreeNode& node : menu.entries) {
      const MenuEntryView& entry = node.entry;
      if (entry.kind == MenuEntryView::Kind::Dangling) {
        Line(depth, "? ", "(entry that refers to nothing)", "", {});
        continue;
      }
      std::vector<std::string> marks;
      if (entry.conditional) marks.emplace_back(WordIn(options_.language, Word::Conditional));
      if (entry.invalid && entry.kind != MenuEntryView::Kind::Menu) {
        if (!options_.show_invalid) continue;
        marks.insert(marks.begin(), std::string(WordIn(options_.language, Word::Invalid)));
      }
      switch (entry.kind) {
        case MenuEntryView::Kind::Variable:
          Variable(entry, depth, marks);
          break;
        case MenuEntryView::Kind::Method:
          Line(depth, "* ", entry.label, "(method " + entry.name + ")", marks);
          break;
        case MenuEntryView::Kind::Menu:
          Submenu(node, depth, marks);
          break;
        default:
          Line(depth, "? ", entry.name, "", marks);
      }
    }
  }

  void Variable(const MenuEntryView& entry, std::size_t depth, std::vector<std::string> marks) {
    if (entry.missing) {
      Line(depth, "? ", entry.name, "(no such variable)", marks);
      return;
    }
    if (entry.read_only) {
      marks.insert(marks.begin(), std::string(WordIn(options_.language, Word::ReadOnly)));
    }
    const auto variable = model_.Variable(entry.name);
    std::string value;
    if (options_.not_read.count(entry.name) > 0) {
      value = kNotRead;
    } else if (variable) {
      value = ShowValue(*variable, options_.language);
    }
    Line(depth, "", entry.label, value, marks);
  }

  void Submenu(const MenuTreeNode& node, std::size_t depth, const std::vector<std::string>& marks) {
    Line(depth, "+ ", node.entry.label, "", marks);
    switch (node.opened) {
      case MenuTreeNode::Opened::OpenAbove:
        Line(depth + 1, "", "(" + node.entry.name + " again: see above)", "", {});
        break;
      case MenuTreeNode::Opened::TooDeep:
        Line(depth + 1, "", "(nested too deep)", "", {});
        break;
      default:
        Entries(node, depth + 1);
    }
  }

  refhost::Model& model_;
  const MenuViewOptions& options_;
  std::ostringstream out_;
};

}  // namespace

std::string ShowMenu(refhost::Model& model, const std::string& menu,
                     const MenuViewOptions& options) {
  return MenuPrinter(model, options).Print(menu);
}

}  // namespace ddhost
