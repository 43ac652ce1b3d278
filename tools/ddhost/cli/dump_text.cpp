/*
 * Writes the model as readable text in a fixed order: variables, commands, menus, methods,
 * collections, item arrays, refresh relations, then the error log. Each section opens with a
 * heading whose count is the number of items of that kind that ItemsOf returns. That count also
 * includes items skipped because they are not of the expected refhost class. Labels are translated
 * into the requested language, and a missing label shows as "-".
 */
#include "tools/ddhost/cli/dump_text.h"

#include <sstream>

#include "refhost/command_objects.h"
#include "refhost/method_objects.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/views/value_text.h"

namespace ddhost {
namespace {

// Translates a present label with InLanguage; a missing label prints as "-" so the quoted field is
// never empty.
std::string Label(const std::optional<std::string>& label, Language language) {
  return label ? InLanguage(*label, language) : std::string("-");
}

// Returns an empty string while handling is untouched, so the caller omits the access part. Once
// touched, the result is "rw", "r" or "w", or "-" when neither flag is true.
std::string Access(const refhost::RefVariable& variable) {
  if (!variable.handling.touched()) return "";
  const bool read = variable.handling.IsTrue(host::kHandlingRead);
  const bool write = variable.handling.IsTrue(host::kHandlingWrite);
  return read && write ? "rw" : read ? "r" : write ? "w" : "-";
}

// Each heading starts with a blank line to separate it from the previous section. The variables
// section writes its own heading without one, so the text begins on its first line.
void Heading(std::ostream& out, const char* title, std::size_t count) {
  out << "\n" << title << " (" << count << ")\n";
}

// Numbers other than the three known operations show as "?"; ListCommands passes -1 when the
// operation is unset.
std::string_view OperationName(std::int32_t operation) {
  switch (operation) {
    case host::kOperationRead:
      return "read";
    case host::kOperationWrite:
      return "write";
    case host::kOperationCommand:
      return "command";
    default:
      return "?";
  }
}

// Each line reads as the name, the quoted label, "=" with the shown value, then a bracket holding
// the type description and, where they apply, the access and "invalid".
void ListVariables(std::ostream& out, refhost::Model& model, Language language,
                   const std::set<std::string>& not_read) {
  const auto variables = model.ItemsOf(host::ItemKind::Variable);
  out << "Variables (" << variables.size() << ")\n";
  for (const host::ItemPtr& item : variables) {
    const auto* variable = dynamic_cast<const refhost::RefVariable*>(item.get());
    if (variable == nullptr) continue;
    const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
    const std::string name = refhost::NameOf(variable->reference);
    // A name in not_read prints kNotRead instead of the value in the model, so a value that was
    // never fetched is not shown as real.
    const std::string value =
        not_read.count(name) > 0 ? std::string(kNotRead) : ShowValue(*variable, language);
    out << "  " << name << "  \"" << Label(variable->label, language) << "\" = " << value << "  ["
        << (type ? DescribeType(*type) : std::string("no type"));
    if (const std::string access = Access(*variable); !access.empty()) out << "; " << access;
    if (!variable->valid) out << "; invalid";
    out << "]\n";
  }
}

void ListCommands(std::ostream& out, refhost::Model& model) {
  const auto commands = model.ItemsOf(host::ItemKind::Command);
  Heading(out, "Commands", commands.size());
  for (const host::ItemPtr& item : commands) {
    const auto* command = dynamic_cast<const refhost::RefCommand*>(item.get());
    if (command == nullptr) continue;
    // Gives the command number (or "?"), the operation name and the number of transactions.
    out << "  " << refhost::NameOf(command->reference) << "  #"
        << (command->number ? std::to_string(*command->number) : std::string("?")) << " "
        << OperationName(command->operation.value_or(-1)) << ", "
        << command->transactions->transactions.size() << " transaction(s)\n";
  }
}

void ListMenus(std::ostream& out, refhost::Model& model, Language language) {
  const auto menus = model.ItemsOf(host::ItemKind::Menu);
  Heading(out, "Menus", menus.size());
  for (const host::ItemPtr& item : menus) {
    const auto* menu = dynamic_cast<const refhost::RefMenu*>(item.get());
    if (menu == nullptr) continue;
    // Counts 0 entries when the menu's list is missing or of another class.
    const auto* list = dynamic_cast<const refhost::RefMenuItemList*>(menu->items.get());
    out << "  " << refhost::NameOf(menu->reference) << "  \"" << Label(menu->label, language)
        << "\", " << (list ? list->entries.size() : 0) << " entries\n";
  }
}

void ListMethods(std::ostream& out, refhost::Model& model, Language language) {
  const auto methods = model.ItemsOf(host::ItemKind::Method);
  Heading(out, "Methods", methods.size());
  for (const host::ItemPtr& item : methods) {
    const auto* method = dynamic_cast<const refhost::RefMethod*>(item.get());
    if (method == nullptr) continue;
    out << "  " << refhost::NameOf(method->reference) << "  \"" << Label(method->label, language)
        << "\"" << (method->valid ? "" : "  [invalid]") << "\n";
  }
}

void ListCollections(std::ostream& out, refhost::Model& model, Language language) {
  const auto collections = model.ItemsOf(host::ItemKind::Collection);
  Heading(out, "Collections", collections.size());
  for (const host::ItemPtr& item : collections) {
    const auto* collection = dynamic_cast<const refhost::RefCollection*>(item.get());
    if (collection == nullptr) continue;
    const auto* list =
        dynamic_cast<const refhost::RefCollectionMemberList*>(collection->members.get());
    out << "  " << refhost::NameOf(collection->reference) << "  \""
        << Label(collection->label, language) << "\", " << (list ? list->members.size() : 0)
        << " members\n";
  }
}

void ListItemArrays(std::ostream& out, refhost::Model& model) {
  const auto arrays = model.ItemsOf(host::ItemKind::ItemArray);
  Heading(out, "Item arrays", arrays.size());
  for (const host::ItemPtr& item : arrays) {
    const auto* array = dynamic_cast<const refhost::RefItemArray*>(item.get());
    if (array == nullptr) continue;
    const auto* list = dynamic_cast<const refhost::RefItemArrayElementList*>(array->elements.get());
    out << "  " << refhost::NameOf(array->reference) << "  " << (list ? list->elements.size() : 0)
        << " elements\n";
  }
}

void ListRefreshRelations(std::ostream& out, refhost::Model& model) {
  const auto relations = model.ItemsOf(host::ItemKind::RefreshRelation);
  Heading(out, "Refresh relations", relations.size());
  for (const host::ItemPtr& item : relations) {
    const auto* relation = dynamic_cast<const refhost::RefRefreshRelation*>(item.get());
    if (relation == nullptr) continue;
    // Joins the referenced names with ", "; gives "-" when the list is empty or not of the
    // expected class.
    const auto names = [](const host::RelationItemListPtr& list) {
      std::string text;
      if (const auto* ours = dynamic_cast<const refhost::RefRelationItemList*>(list.get())) {
        for (const auto& reference : ours->references) {
          if (!text.empty()) text += ", ";
          text += refhost::NameOf(reference);
        }
      }
      return text.empty() ? std::string("-") : text;
    };
    // Prints triggers before refreshed, e.g. "  rel  a, b -> c" for two triggers a and b that
    // refresh c.
    out << "  " << refhost::NameOf(relation->reference) << "  " << names(relation->triggers)
        << " -> " << names(relation->refreshed) << "\n";
  }
}

}  // namespace

// Builds all sections in one stream in a fixed order; not_read only affects the variables section.
std::string ListModel(refhost::Model& model, Language language,
                      const std::set<std::string>& not_read) {
  std::ostringstream out;
  ListVariables(out, model, language, not_read);
  ListCommands(out, model);
  ListMenus(out, model, language);
  ListMethods(out, model, language);
  ListCollections(out, model, language);
  ListItemArrays(out, model);
  ListRefreshRelations(out, model);
  // The error log always gets its heading, with count 0 when there are no errors, followed by one
  // indented line per message.
  Heading(out, "Error log", model.errors().size());
  for (const std::string& message : model.errors()) out << "  " << message << "\n";
  return out.str();
}

}  // namespace ddhost
