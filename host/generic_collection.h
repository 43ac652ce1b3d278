#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace host {

// The general-purpose keyed collection of the platform's language runtime: an ordered list of
// values, each with an optional key. GetCompilerAttrs hands one out.
class GenericCollection {
 public:
  void Add(Variant value, std::string key = {}) {
    items_.emplace_back(std::move(key), std::move(value));
  }
  std::size_t Count() const { return items_.size(); }
  const std::vector<std::pair<std::string, Variant>>& Items() const { return items_; }

 private:
  std::vector<std::pair<std::string, Variant>> items_;
};

}  // namespace host
