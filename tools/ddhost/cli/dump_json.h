#pragma once

// The JSON dump of the computed data model (docs/dump-format.md).

#include <string>
#include <vector>

#include "refhost/model.h"
#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/host/component_source.h"

namespace ddhost {

// The dump of `model`, whose items have all been computed; `kernel_information` may be null.
// `not_read`: the variables whose values could not be read from the device, listed as such.
Json DumpModel(refhost::Model& model, host::IKernelInformation* kernel_information,
               const std::vector<std::string>& not_read = {});

// A value as the dump prints it: null, a number, a boolean or a text.
Json ValueJson(const host::Variant& value);

}  // namespace ddhost
