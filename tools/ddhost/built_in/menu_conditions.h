#pragma once

// What no interface of the component tells a host: whether a menu entry is present only under a
// condition. A host sees just the entries present now; the conditions are in the component's
// menu records. ddhost reads the records of the component it was built with, and only for a
// module that is that very build.

#include <string_view>

namespace ddhost {

// Whether the entry of `menu` that shows `target` is present only under a condition, by the menu
// records of the component ddhost was built with.
bool BuiltInConditionalEntry(std::string_view menu, std::string_view target);

// Whether a module that names itself so is the component ddhost was built with.
bool IsBuiltInComponent(std::string_view server_name, std::string_view local_version);

}  // namespace ddhost
