#pragma once

#include <span>

#include "platform/server_class.h"

namespace platform {

// What DllGetClassObject does for a server with the class table `classes`: a new class object
// for `clsid`, asked for `iid` (IUnknown or IClassFactory). Null arguments, an unknown class and
// a refused interface give the platform's codes, with `*out` null whenever `out` is not.
HResult GetClassObject(std::span<const ServerClass> classes, const Guid* clsid, const Guid* iid,
                       void** out);

}  // namespace platform
