#pragma once

// A menu as constant data: its label and its entries in order. An entry names the item it shows
// (a variable, a method or another menu), or a way to find that item when the menu is computed
// (a member of an item array's element, a member of a collection); it carries the display flags
// it sets and, for some entries, the condition under which it is present.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/presentation.h"
#include "presentation/resolution.h"
#include "variables/condition.h"

namespace presentation {

// The display flags an entry sets. The host's defaults stand for every flag not set here.
struct EntryFlags {
  bool display_value = false;
  bool read_only = false;
};

constexpr EntryFlags operator|(EntryFlags left, EntryFlags right) {
  return {.display_value = left.display_value || right.display_value,
          .read_only = left.read_only || right.read_only};
}

inline constexpr EntryFlags kDisplayValue{.display_value = true};
inline constexpr EntryFlags kReadOnly{.read_only = true};

struct MenuEntry {
  enum class Target : std::uint8_t {
    Named,             // the item `name` of kind `kind`
    ElementMember,     // found through `path`
    CollectionMember,  // member `member` of collection `name`
  };
  Target target = Target::Named;
  std::string_view name;
  host::ItemKind kind = host::ItemKind::Variable;
  std::string_view member;
  const ElementPath* path = nullptr;
  EntryFlags flags;
  // Null: always present.
  const variables::Condition* present_when = nullptr;
};

constexpr MenuEntry Variable(std::string_view name, EntryFlags flags = {}) {
  return {.name = name, .kind = host::ItemKind::Variable, .flags = flags};
}
constexpr MenuEntry SubMenu(std::string_view name) {
  return {.name = name, .kind = host::ItemKind::Menu};
}
constexpr MenuEntry Method(std::string_view name) {
  return {.name = name, .kind = host::ItemKind::Method};
}
constexpr MenuEntry ElementMember(const ElementPath& path, EntryFlags flags = {}) {
  return {.target = MenuEntry::Target::ElementMember, .path = &path, .flags = flags};
}
constexpr MenuEntry CollectionMember(std::string_view collection, std::string_view member,
                                     EntryFlags flags = {}) {
  return {.target = MenuEntry::Target::CollectionMember,
          .name = collection,
          .kind = host::ItemKind::Collection,
          .member = member,
          .flags = flags};
}
// `entry`, present only while `condition` holds.
constexpr MenuEntry When(const variables::Condition& condition, MenuEntry entry) {
  entry.present_when = &condition;
  return entry;
}

struct MenuRecord {
  std::string_view name;
  // None: the menu's label is left as the host has it.
  std::optional<std::string_view> label;
  std::span<const MenuEntry> entries;
};

// The 48 menus in registration order.
std::span<const MenuRecord> Menus();

// Sets the label, then a new entry list built from the record with the values current now.
void ComputeMenu(const MenuRecord& record, host::Kernel& kernel, host::ComponentModel& model,
                 host::Menu& menu);

}  // namespace presentation
