#include "tools/ddhost/lib/menu_view.h"

#include <sstream>
#include <vector>

#include "refhost/method_objects.h"
#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/lib/value_text.h"

namespace ddhost {
namespace {

constexpr std::size_t kLabelColumn = 34;
constexpr std::size_t kDeepest = 16;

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
    auto root = std::dynamic_pointer_cast<refhost::RefMenu>(
        refhost::Computed(model_, host::ItemKind::Menu, menu));
    out_ << Label(root ? root->label : std::nullopt, menu) << "  (" << menu << ")\n";
    path_.push_back(menu);
    Entries(root, 1);
    return out_.str();
  }

 private:
  std::string Label(const std::optional<std::string>& label, const std::string& name) const {
    if (!label) return name;
    const std::string text = InLanguage(*label, options_.language);
    return text.empty() ? name : text;
  }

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

  void Entries(const std::shared_ptr<refhost::RefMenu>& menu, std::size_t depth) {
    const auto* list =
        menu ? dynamic_cast<const refhost::RefMenuItemList*>(menu->items.get()) : nullptr;
    if (list == nullptr) {
      Line(depth, "", "(no entries)", "", {});
      return;
    }
    // A copy: opening a submenu below grows path_.
    const std::string menu_name = path_.back();
    for (const auto& entry : list->entries) {
      const auto* item = dynamic_cast<const refhost::RefMenuItem*>(entry.get());
      if (item == nullptr) continue;
      if (!item->reference) {
        Line(depth, "? ", "(entry that refers to nothing)", "", {});
        continue;
      }
      const std::string name = refhost::NameOf(item->reference);
      std::vector<std::string> marks;
      if (options_.conditional && options_.conditional(menu_name, name)) {
        marks.push_back("conditional");
      }
      const bool read_only_entry = item->flags.IsTrue(host::kMenuItemReadOnly);
      switch (refhost::KindOf(item->reference)) {
        case host::ItemKind::Variable:
          Variable(name, depth, read_only_entry, marks);
          break;
        case host::ItemKind::Method:
          Method(name, depth, marks);
          break;
        case host::ItemKind::Menu:
          Submenu(name, depth, marks);
          break;
        default:
          Line(depth, "? ", name, "", marks);
      }
    }
  }

  void Variable(const std::string& name, std::size_t depth, bool read_only_entry,
                std::vector<std::string> marks) {
    auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
        refhost::Computed(model_, host::ItemKind::Variable, name));
    if (!variable) {
      Line(depth, "? ", name, "(no such variable)", marks);
      return;
    }
    if (!variable->valid) {
      if (!options_.show_invalid) return;
      marks.insert(marks.begin(), "invalid");
    }
    // Handling the component never set is the host's default: read and write.
    const bool writable =
        !variable->handling.touched() || variable->handling.IsTrue(host::kHandlingWrite);
    if (read_only_entry || !writable) marks.insert(marks.begin(), "read-only");
    Line(depth, "", Label(variable->label, name), ShowValue(*variable, options_.language), marks);
  }

  void Method(const std::string& name, std::size_t depth, std::vector<std::string> marks) {
    auto method = std::dynamic_pointer_cast<refhost::RefMethod>(
        refhost::Computed(model_, host::ItemKind::Method, name));
    if (method && !method->valid) {
      if (!options_.show_invalid) return;
      marks.insert(marks.begin(), "invalid");
    }
    Line(depth, "* ", Label(method ? method->label : std::nullopt, name), "(method " + name + ")",
         marks);
  }

  void Submenu(const std::string& name, std::size_t depth, const std::vector<std::string>& marks) {
    auto menu = std::dynamic_pointer_cast<refhost::RefMenu>(
        refhost::Computed(model_, host::ItemKind::Menu, name));
    Line(depth, "+ ", Label(menu ? menu->label : std::nullopt, name), "", marks);
    for (const std::string& open : path_) {
      if (open == name) {
        Line(depth + 1, "", "(" + name + " again: see above)", "", {});
        return;
      }
    }
    if (depth >= kDeepest) {
      Line(depth + 1, "", "(nested too deep)", "", {});
      return;
    }
    path_.push_back(name);
    Entries(menu, depth + 1);
    path_.pop_back();
  }

  refhost::Model& model_;
  const MenuViewOptions& options_;
  std::ostringstream out_;
  std::vector<std::string> path_;
};

}  // namespace

std::string ShowMenu(refhost::Model& model, const std::string& menu,
                     const MenuViewOptions& options) {
  return MenuPrinter(model, options).Print(menu);
}

}  // namespace ddhost
