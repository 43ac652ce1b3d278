/*
 * Builds a plain-text description of every item that carries a given name in a refhost::Model.
 * DescribeItem looks the name up under each kind in turn, recomputes each match, writes a heading
 * and passes the item to the Describer method for its concrete type. Describer writes each detail
 * as an indented, padded key followed by its value. Its helpers reduce lists, flags and references
 * to one-line text, using a dash for anything absent. All text goes to one string stream, and its
 * contents are returned.
 */
#include "tools/ddhost/cli/describe.h"

#include <sstream>

#include "refhost/command_objects.h"
#include "refhost/method_objects.h"
#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/views/value_text.h"

namespace ddhost {
namespace {

// Lookup order for DescribeItem. EditDisplay is not in it, so KindName's edit display case is
// reached only through Ref.
constexpr host::ItemKind kKinds[] = {host::ItemKind::Variable,       host::ItemKind::Command,
                                     host::ItemKind::Menu,           host::ItemKind::Method,
                                     host::ItemKind::Collection,     host::ItemKind::ItemArray,
                                     host::ItemKind::RefreshRelation};

const char* KindName(host::ItemKind kind) {
  switch (kind) {
    case host::ItemKind::Variable:
      return "variable";
    case host::ItemKind::Command:
      return "command";
    case host::ItemKind::Menu:
      return "menu";
    case host::ItemKind::EditDisplay:
      return "edit display";
    case host::ItemKind::Method:
      return "method";
    case host::ItemKind::RefreshRelation:
      return "refresh relation";
    case host::ItemKind::ItemArray:
      return "item array";
    case host::ItemKind::Collection:
      return "collection";
  }
  // Reached only for a value outside the listed enumerators.
  return "item";
}

// Writes labelled rows into one stream in one language. Each per-kind method adds the rows for one
// item, and the static helpers turn lists and flags into single-line text.
class Describer {
 public:
  Describer(std::ostream& out, Language language) : out_(out), language_(language) {}

  // Indents the key by two spaces and pads it to 16 columns, always leaving at least one space.
  // For example, label becomes seven characters plus nine spaces, while a 15-character key becomes
  // 17 characters plus one space.
  void Row(const std::string& key, const std::string& value) {
    std::string padded = "  " + key;
    padded.resize(std::max<std::size_t>(padded.size() + 1, 16), ' ');
    out_ << padded << value << "\n";
  }
  // An absent text shows as a dash; a present one goes through InLanguage for the chosen language.
  std::string Text(const std::optional<std::string>& text) const {
    return text ? InLanguage(*text, language_) : std::string("-");
  }
  // Shows a dash when the list is not a refhost::RefReferenceList, which includes a null pointer,
  // and (none) when it holds no names; otherwise the names are joined with commas.
  static std::string Names(const host::ReferenceListPtr& list) {
    const auto* ours = dynamic_cast<const refhost::RefReferenceList*>(list.get());
    if (ours == nullptr) return "-";
    std::string text;
    for (const std::string& name : ours->Names()) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "(none)" : text;
  }
  // A flag set that was never touched shows a dash. Otherwise the indexes of its true flags, from
  // 0 up to but not including kCapacity, are listed, for example 1, 4; if all are false it shows
  // (none).
  static std::string Flags(const refhost::FlagSet& flags) {
    if (!flags.touched()) return "-";
    std::string text;
    for (std::int32_t i = 0; i < refhost::FlagSet::kCapacity; ++i) {
      if (flags.IsTrue(i)) text += (text.empty() ? "" : ", ") + std::to_string(i);
    }
    return text.empty() ? "(none)" : text;
  }
  // A null reference prints as (nothing); otherwise the name is followed by its kind in
  // parentheses.
  static std::string Ref(const host::ItemReferencePtr& reference) {
    if (!reference) return "(nothing)";
    return refhost::NameOf(reference) + " (" + KindName(refhost::KindOf(reference)) + ")";
  }

  // Rows for label, help, value and unit come first. Type details follow only when the type record
  // is a RefVariableType. Class, handling, validity and the three action lists always end the
  // block.
  void Variable(const refhost::RefVariable& variable) {
    Row("label", Text(variable.label));
    Row("help", Text(variable.help));
    Row("value", ShowValue(variable, language_));
    Row("unit", Text(variable.constant_unit));
    const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable.type_record.get());
    if (type != nullptr) {
      Row("type", DescribeType(*type));
      if (type->display_format || type->edit_format) {
        Row("formats", "display " + type->display_format.value_or("-") + ", edit " +
                           type->edit_format.value_or("-"));
      }
      // Printed when either bound exists, with a dash standing in for the missing one.
      if (type->min_value || type->max_value) {
        Row("range", (type->min_value ? PlainValue(*type->min_value) : "-") + " to " +
                         (type->max_value ? PlainValue(*type->max_value) : "-"));
      }
      if (type->scaling_factor) Row("scaling", PlainValue(*type->scaling_factor));
      if (type->enum_limit) Row("limit", std::to_string(*type->enum_limit));
      if (type->highest_bit) Row("highest bit", std::to_string(*type->highest_bit));
      // One row per enumeration entry and per bit, with the key first. An entry whose record is
      // not the expected type shows a dash for its description.
      for (const auto& [value, entry] : type->entries) {
        const auto* ours = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
        Row("entry", std::to_string(value) + "  " + Text(ours ? ours->description : std::nullopt));
      }
      for (const auto& [bit, entry] : type->bits) {
        const auto* ours = dynamic_cast<const refhost::RefBitEnumValue*>(entry.get());
        Row("bit", std::to_string(bit) + "  " + Text(ours ? ours->description : std::nullopt));
      }
      if (const auto* array =
              dynamic_cast<const refhost::RefItemArray*>(type->indexed_array.get())) {
        Row("indexes", refhost::NameOf(array->reference));
      }
    } else {
      Row("type", "-");
    }
    Row("class", variable.class_flags ? Flags(variable.class_flags->flags) : "-");
    std::string handling = "-";
    // An untouched handling set stays a dash; otherwise the read and write flags combine into
    // read, write, read, write or (none).
    if (variable.handling.touched()) {
      const bool read = variable.handling.IsTrue(host::kHandlingRead);
      const bool write = variable.handling.IsTrue(host::kHandlingWrite);
      handling = read && write ? "read, write" : read ? "read" : write ? "write" : "(none)";
    }
    Row("handling", handling);
    Row("valid", variable.valid ? "yes" : "no");
    Row("pre-edit", Names(variable.pre_edit_actions));
    Row("post-edit", Names(variable.post_edit_actions));
    Row("post-read", Names(variable.post_read_actions));
  }

  // Describes each data item and joins them with commas. A constant shows its value, or zero when
  // the value is missing; any other item shows the referenced name. A nonzero mask is appended in
  // two-digit hex, followed by any index or info markers, so constant 3 with mask 15 marked as
  // index reads constant 3 & 0x0F (index). Entries of another type are skipped, and a list of
  // another type shows a dash.
  std::string DataItems(const host::DataItemListPtr& list) {
    const auto* ours = dynamic_cast<const refhost::RefDataItemList*>(list.get());
    if (ours == nullptr) return "-";
    std::string text;
    for (const auto& entry : ours->items) {
      const auto* item = dynamic_cast<const refhost::RefDataItem*>(entry.get());
      if (item == nullptr) continue;
      std::string one;
      if (item->type == host::kDataItemConstant) {
        one = "constant " + std::to_string(item->constant.value_or(0));
      } else {
        one = item->reference ? refhost::NameOf(item->reference) : "(nothing)";
      }
      if (item->mask.value_or(0) != 0) {
        char mask[16];
        std::snprintf(mask, sizeof mask, " & 0x%02X", static_cast<unsigned>(*item->mask));
        one += mask;
      }
      if (item->is_index.value_or(false)) one += " (index)";
      if (item->is_info.value_or(false)) one += " (info)";
      text += (text.empty() ? "" : ", ") + one;
    }
    return text.empty() ? "(none)" : text;
  }

  void Command(const refhost::RefCommand& command) {
    static constexpr const char* kOperations[] = {"read", "write", "command"};
    Row("number", command.number ? std::to_string(*command.number) : "-");
    // A missing operation becomes -1, and only 0 to 2 map to read, write or command; any other
    // value prints a dash.
    const std::int32_t operation = command.operation.value_or(-1);
    Row("operation", operation >= 0 && operation <= 2 ? kOperations[operation] : "-");
    for (const auto& entry : command.transactions->transactions) {
      const auto* transaction = dynamic_cast<const refhost::RefTransaction*>(entry.get());
      if (transaction == nullptr) continue;
      // Request and reply rows use indented keys so they sit under the transaction row they belong
      // to. A missing transaction number prints as 0.
      Row("transaction", std::to_string(transaction->number.value_or(0)));
      Row("  request", DataItems(transaction->request));
      Row("  reply", DataItems(transaction->reply));
    }
    if (const auto* codes =
            dynamic_cast<const refhost::RefResponseCodeList*>(command.response_codes.get())) {
      for (const auto& entry : codes->codes) {
        const auto* code = dynamic_cast<const refhost::RefResponseCode*>(entry.get());
        if (code == nullptr) continue;
        // Code and code type each default to 0 when absent.
        Row("response", std::to_string(code->code.value_or(0)) + " (type " +
                            std::to_string(code->code_type.value_or(0)) + ")  " +
                            Text(code->description));
      }
    }
  }

  void Menu(const refhost::RefMenu& menu) {
    Row("label", Text(menu.label));
    const auto* list = dynamic_cast<const refhost::RefMenuItemList*>(menu.items.get());
    if (list == nullptr) return;
    for (const auto& entry : list->entries) {
      const auto* item = dynamic_cast<const refhost::RefMenuItem*>(entry.get());
      if (item == nullptr) continue;
      std::string text = Ref(item->reference);
      // Each flag that is set adds its own bracketed marker after the referenced name.
      if (item->flags.IsTrue(host::kMenuItemDisplayValue)) text += " [display value]";
      if (item->flags.IsTrue(host::kMenuItemReadOnly)) text += " [read-only]";
      Row("entry", text);
    }
  }

  void Method(const refhost::RefMethod& method) {
    Row("label", Text(method.label));
    Row("help", Text(method.help));
    Row("class", method.class_flags ? Flags(method.class_flags->flags) : "-");
    Row("valid", method.valid ? "yes" : "no");
  }

  void Collection(const refhost::RefCollection& collection) {
    Row("label", Text(collection.label));
    const auto* list =
        dynamic_cast<const refhost::RefCollectionMemberList*>(collection.members.get());
    if (list == nullptr) return;
    for (const auto& entry : list->members) {
      const auto* member = dynamic_cast<const refhost::RefCollectionMember*>(entry.get());
      if (member == nullptr) continue;
      // A member without a name shows a dash before the equals sign.
      Row("member", member->name.value_or("-") + " = " + Ref(member->reference) + "  " +
                        Text(member->description));
    }
  }

  void ItemArray(const refhost::RefItemArray& array) {
    Row("help", Text(array.help));
    const auto* list = dynamic_cast<const refhost::RefItemArrayElementList*>(array.elements.get());
    if (list == nullptr) return;
    for (const auto& entry : list->elements) {
      const auto* element = dynamic_cast<const refhost::RefItemArrayElement*>(entry.get());
      if (element == nullptr) continue;
      Row("element", (element->index ? std::to_string(*element->index) : std::string("-")) + " = " +
                         Ref(element->reference));
    }
  }

  void Relation(const refhost::RefRefreshRelation& relation) {
    // Applies the same dash and (none) rules as Names to the relation's trigger and refreshed
    // lists.
    const auto names = [](const host::RelationItemListPtr& list) {
      const auto* ours = dynamic_cast<const refhost::RefRelationItemList*>(list.get());
      if (ours == nullptr) return std::string("-");
      std::string text;
      for (const auto& reference : ours->references) {
        text += (text.empty() ? "" : ", ") + refhost::NameOf(reference);
      }
      return text.empty() ? std::string("(none)") : text;
    };
    Row("triggers", names(relation.triggers));
    Row("refreshes", names(relation.refreshed));
  }

 private:
  std::ostream& out_;
  Language language_;
};

}  // namespace

// Tries every kind in kKinds, so one name can produce several blocks. A name found under no kind
// returns an empty string.
std::string DescribeItem(refhost::Model& model, const std::string& name, Language language) {
  std::ostringstream out;
  Describer describer(out, language);
  for (const host::ItemKind kind : kKinds) {
    const host::ItemPtr item = model.item_list().Lookup(kind, name);
    if (!item) continue;
    // Recompute runs on the item before any of its rows are written, so the rows show the item as
    // Recompute leaves it.
    refhost::Recompute(model, item);
    // A blank line separates blocks, but only once the stream already holds a block.
    if (out.tellp() > 0) out << "\n";
    out << name << " (" << KindName(kind) << ")\n";
    // Dispatches on the item's concrete refhost type. An item of none of these types gets only its
    // heading.
    if (const auto* variable = dynamic_cast<const refhost::RefVariable*>(item.get())) {
      describer.Variable(*variable);
    } else if (const auto* command = dynamic_cast<const refhost::RefCommand*>(item.get())) {
      describer.Command(*command);
    } else if (const auto* menu = dynamic_cast<const refhost::RefMenu*>(item.get())) {
      describer.Menu(*menu);
    } else if (const auto* method = dynamic_cast<const refhost::RefMethod*>(item.get())) {
      describer.Method(*method);
    } else if (const auto* collection = dynamic_cast<const refhost::RefCollection*>(item.get())) {
      describer.Collection(*collection);
    } else if (const auto* array = dynamic_cast<const refhost::RefItemArray*>(item.get())) {
      describer.ItemArray(*array);
    } else if (const auto* relation =
                   dynamic_cast<const refhost::RefRefreshRelation*>(item.get())) {
      describer.Relation(*relation);
    }
  }
  return out.str();
}

}  // namespace ddhost
