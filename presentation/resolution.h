#pragma once

// References that are not fixed names but found at compute time, through an item array and,
// where asked, a member of the collection that the element refers to: `array[index].member`.
// A failed resolution is not an error of the computation: it adds one message to the host's
// error log, "<position>: <complaint>", and yields a null reference that the caller hands on.

#include <cstdint>
#include <string_view>

#include "host/item_model.h"
#include "host/variant.h"

namespace presentation {

// What the item found must be for its use.
enum class Expect : std::uint8_t {
  Anything,    // an element of dynamic_variables refers to a collection
  Variable,    // a data item of a command
  MenuTarget,  // a menu entry: a variable, menu, edit display or method
};

// The complaints, exactly as the host's log shows them (the last one ends with a blank).
inline constexpr std::string_view kEvaluatesToNothing = "reference evaluates to Nothing";
inline constexpr std::string_view kMustBeVariable = "reference must evaluate to variable";
inline constexpr std::string_view kMustBeMenuTarget =
    "reference must evaluate to variables, menus, edit displays, or methods ";

// How one use resolves its reference. The position names the definition that holds the
// reference; it differs for every use and starts each message of that use.
struct Resolution {
  std::string_view member;  // empty: the element itself
  Expect expect = Expect::Variable;
  std::string_view position;
};

// A path with a constant index, such as dynamic_variables[1].PERCENT_RANGE.
struct ElementPath {
  std::string_view array;
  std::int16_t index = 0;
  Resolution use;
};

// The item-array view of `array`: Kernel.GetItemArray of a new reference (array, item array),
// its AsItem view, that item's AsItemArray view. Null where the host has no such item array.
host::ItemArrayPtr ItemArrayView(host::Kernel& kernel, host::HostClasses& classes,
                                 std::string_view array);

// The element of `array` whose index is `index` (passed on as given), then, where the use
// names a member, that member of the collection the element refers to; the found item's
// reference if its kind suits the use. Otherwise one message goes to the error log and the
// result is null. A null `array` finds nothing.
host::ItemReferencePtr ResolveElement(host::Kernel& kernel, host::ComponentModel& model,
                                      const host::ItemArrayPtr& array, const host::Variant& index,
                                      const Resolution& use);

// The whole path: ItemArrayView, then ResolveElement with the path's constant index.
host::ItemReferencePtr ResolvePath(host::Kernel& kernel, host::ComponentModel& model,
                                   const ElementPath& path);

// The reference of member `member` of collection `collection` (Kernel.GetCollection, AsItem,
// AsCollection, Kernel.GetCollectionMember, Reference), or null. Reports nothing: it serves
// fixed collections whose members cannot go missing.
host::ItemReferencePtr CollectionMemberReference(host::Kernel& kernel, host::HostClasses& classes,
                                                 std::string_view collection,
                                                 std::string_view member);

}  // namespace presentation
