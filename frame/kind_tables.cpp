/*
 * Builds, per item kind, a table that indexes that kind's constant records by name, in the order
 * the catalogue gives them. Each accessor holds a function-local static, so its table is made on
 * the first call. If a name repeats, NameIndex throws std::logic_error out of that call, and
 * because the static was then not initialised, the next call tries again.
 */
#include "frame/kind_tables.h"

#include "frame/variable_order.h"

namespace frame {
namespace {

// Stores the address of each element in place and keeps their order, so the pointers stay valid
// only while the span's elements do.
template <typename Record>
std::vector<const Record*> Pointers(std::span<const Record> records) {
  std::vector<const Record*> pointers;
  pointers.reserve(records.size());
  for (const Record& record : records) pointers.push_back(&record);
  return pointers;
}

}  // namespace

// Each table is built once, on first use, from constant data; after that every lookup is
// read-only.
const KindTable<variables::VariableRecord>& VariableTable() {
  // Variables come from several runs, so the pointers that VariableOrder has already joined are
  // copied here rather than built by Pointers.
  static const KindTable<variables::VariableRecord> table(
      std::vector<const variables::VariableRecord*>(VariableOrder().begin(),
                                                    VariableOrder().end()));
  return table;
}

const KindTable<hart::CommandRecord>& CommandTable() {
  static const KindTable<hart::CommandRecord> table(Pointers(hart::Commands()));
  return table;
}

const KindTable<presentation::MenuRecord>& MenuTable() {
  static const KindTable<presentation::MenuRecord> table(Pointers(presentation::Menus()));
  return table;
}

const KindTable<methods::MethodRecord>& MethodTable() {
  static const KindTable<methods::MethodRecord> table(Pointers(methods::Methods()));
  return table;
}

const KindTable<presentation::RelationRecord>& RelationTable() {
  static const KindTable<presentation::RelationRecord> table(Pointers(presentation::Relations()));
  return table;
}

const KindTable<presentation::ItemArrayRecord>& ItemArrayTable() {
  static const KindTable<presentation::ItemArrayRecord> table(Pointers(presentation::ItemArrays()));
  return table;
}

const KindTable<presentation::CollectionRecord>& CollectionTable() {
  static const KindTable<presentation::CollectionRecord> table(
      Pointers(presentation::Collections()));
  return table;
}

}  // namespace frame
