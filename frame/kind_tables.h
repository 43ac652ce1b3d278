#pragma once

// The names of every item kind, in registration order, each mapped to its record. The records
// themselves are the catalogue; these tables only index them by name.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "frame/name_index.h"
#include "hart/command_record.h"
#include "methods/method_record.h"
#include "presentation/collection_record.h"
#include "presentation/item_array_record.h"
#include "presentation/menu_record.h"
#include "presentation/relation_record.h"
#include "variables/variable_record.h"

namespace frame {

template <typename Record>
class KindTable {
 public:
  explicit KindTable(std::vector<const Record*> records);

  // The record of that exact name, or null.
  const Record* Find(std::string_view name) const {
    const auto position = index_.Find(name);
    return position ? records_[*position] : nullptr;
  }
  std::span<const Record* const> records() const { return records_; }
  std::span<const std::string_view> names() const { return names_; }

 private:
  std::vector<const Record*> records_;
  std::vector<std::string_view> names_;
  NameIndex index_;
};

template <typename Record>
KindTable<Record>::KindTable(std::vector<const Record*> records) : records_(std::move(records)) {
  names_.reserve(records_.size());
  for (const Record* record : records_) names_.push_back(record->name);
  index_ = NameIndex(names_);
}

const KindTable<variables::VariableRecord>& VariableTable();
const KindTable<hart::CommandRecord>& CommandTable();
const KindTable<presentation::MenuRecord>& MenuTable();
const KindTable<methods::MethodRecord>& MethodTable();
const KindTable<presentation::RelationRecord>& RelationTable();
const KindTable<presentation::ItemArrayRecord>& ItemArrayTable();
const KindTable<presentation::CollectionRecord>& CollectionTable();

}  // namespace frame
