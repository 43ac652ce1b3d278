#pragma once

// One item's attributes as a person reads them.

#include <string>

#include "refhost/model.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

// Every item of that name (of any kind), computed; empty when there is none.
std::string DescribeItem(refhost::Model& model, const std::string& name, Language language);

}  // namespace ddhost
