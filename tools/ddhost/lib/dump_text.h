#pragma once

// The readable listing of the computed data model: one line per item, grouped by kind.

#include <string>

#include "refhost/model.h"
#include "tools/ddhost/lib/language.h"

namespace ddhost {

std::string ListModel(refhost::Model& model, Language language);

}  // namespace ddhost
