#pragma once

// The readable listing of the computed data model: one line per item, grouped by kind.

#include <set>
#include <string>

#include "refhost/model.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

// The values named in `not_read` show as not read from the device.
std::string ListModel(refhost::Model& model, Language language,
                      const std::set<std::string>& not_read = {});

}  // namespace ddhost
