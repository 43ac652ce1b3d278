#pragma once

// One creatable class of an in-process server, as data: the identity under which it is known and
// the function that makes one. A server's class table is a span of these.

#include <span>
#include <string_view>

#include "platform/guid.h"
#include "platform/result.h"

namespace platform {

struct ServerClass {
  std::string_view name;
  Guid class_id;
  std::string_view prog_id;
  // The class's own (default) interface and the host interface it implements. An object
  // answers exactly these two and IUnknown.
  std::string_view default_interface_name;
  Guid default_interface_id;
  std::string_view host_interface_name;
  Guid host_interface_id;
  // Makes a new object and stores its interface `iid` in `*out` (`out` is not null), with one
  // reference; a refused `iid` leaves no object behind.
  HResult (*create)(const ServerClass& self, const Guid& iid, void** out);
};

// The class of that identifier, or null.
const ServerClass* FindServerClass(std::span<const ServerClass> classes, const Guid& class_id);

}  // namespace platform
