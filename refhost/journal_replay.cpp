/*
 * Prepares a recorded journal once and then runs it on another model. The constructor matches each
 * entry to a ReplayCall by name and argument count. It converts the arguments once: texts are
 * interned, values are kept in a deque, and integers are narrowed. It also tracks which ids are
 * known, starting with the host's own objects and adding each object a call returns. Bind maps the
 * source's host objects onto the target's, and Run performs the prepared steps in order.
 */
#include "refhost/journal_replay.h"

#include <algorithm>
#include <stdexcept>

#include "refhost/model.h"

namespace refhost {
namespace {

// The objects the host makes for itself, which no journal shows being created.
std::vector<RefObject*> HostObjectsOf(Model& model) {
  // The order of this list fixes the pairing in Bind, where the i-th source object is seeded with
  // the i-th target object.
  return {&model.item_list(), dynamic_cast<RefErrorLog*>(model.ErrorLog().get()),
          &model.command_list(), &model.relation_list(), dynamic_cast<RefKernel*>(&model.kernel())};
}

// The result sizes both the known table and the object table. For example, entries naming #3, #12
// and #7 give 12, and so tables of 13 slots.
std::uint32_t LargestId(std::span<const JournalEntry> entries) {
  std::uint32_t largest = 0;
  for (const JournalEntry& entry : entries) {
    largest = std::max({largest, entry.target.id, entry.result.id});
    for (const JournalArg& arg : entry.args) {
      if (const auto* object = std::get_if<ObjectId>(&arg)) largest = std::max(largest, object->id);
    }
  }
  return largest;
}

[[noreturn]] void Refuse(const JournalEntry& entry, const std::string& why) {
  throw std::invalid_argument("journal replay: " + why + " in " + entry.ToString());
}

// Byte, Integer, Long and Boolean become an int32, with true giving 1. Any other type, such as
// Double or Text, makes the whole journal refused.
std::int32_t NumberOf(const JournalEntry& entry, const host::Variant& value) {
  switch (value.type()) {
    case host::Variant::Type::Byte:
      return value.AsByte();
    case host::Variant::Type::Integer:
      return value.AsInteger();
    case host::Variant::Type::Long:
      return value.AsLong();
    case host::Variant::Type::Boolean:
      return value.AsBoolean() ? 1 : 0;
    default:
      Refuse(entry, "an integer argument of type " + std::string(host::TypeName(value.type())));
  }
}

}  // namespace

JournalReplay::JournalReplay(std::span<const JournalEntry> entries, Model& source) {
  const std::uint32_t largest = LargestId(entries);
  std::vector<bool> known(largest + 1, false);
  for (RefObject* object : HostObjectsOf(source)) {
    host_objects_.push_back(object->id());
    // A host object whose id exceeds every id in the journal is never referred to, so it needs no
    // slot.
    if (object->id().id <= largest) known[object->id().id] = true;
  }
  const auto require_known = [&](const JournalEntry& entry, std::uint32_t id) {
    // Id 0 stands for no object, such as a null argument, so it always passes.
    if (id != 0 && !known[id]) {
      Refuse(entry, "object #" + std::to_string(id) +
                        " is used before the journal shows where it comes from");
    }
  };

  steps_.reserve(entries.size());
  for (const JournalEntry& entry : entries) {
    const ReplayCall* call = FindReplayCall(entry.call, entry.args.size());
    if (call == nullptr) Refuse(entry, "no call of that name takes these arguments");
    require_known(entry, entry.target.id);

    ReplayStep step;
    step.perform = call->perform;
    step.target = entry.target.id;
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < entry.args.size(); ++i) {
      const JournalArg& arg = entry.args[i];
      const auto* value = std::get_if<host::Variant>(&arg);
      switch (call->arguments[i]) {
        case 'O':
          if (value != nullptr) Refuse(entry, "a value where an object belongs");
          // A null argument leaves step.object at 0, which require_known accepts.
          if (const auto* object = std::get_if<ObjectId>(&arg)) step.object = object->id;
          require_known(entry, step.object);
          break;
        case 'T':
          if (value == nullptr || value->type() != host::Variant::Type::Text) {
            Refuse(entry, "no text where a text belongs");
          }
          // Interning keeps one copy of each distinct text. Nodes of an unordered_set do not move
          // on insert, so the views stored in steps stay valid.
          step.text = Intern(value->AsText());
          break;
        case 'N':
          if (value == nullptr) Refuse(entry, "an object where an integer belongs");
          step.numbers[numbers++] = NumberOf(entry, *value);
          break;
        case 'V':
          if (value == nullptr) Refuse(entry, "an object where a value belongs");
          // A deque keeps element addresses stable across emplace_back, so earlier steps' value
          // pointers stay valid as more values are added.
          step.value = &values_.emplace_back(*value);
          break;
      }
    }

    step.result = entry.result.id;
    switch (call->result) {
      case ReplayCall::Result::None:
        if (step.result != 0) Refuse(entry, "a result the call does not return");
        break;
      case ReplayCall::Result::Returned:
        // A returned object becomes known only after its own arguments were checked. Later entries
        // may use it, but this entry and earlier ones may not.
        if (step.result != 0) known[step.result] = true;
        break;
      case ReplayCall::Result::Computed:
        // A computed call must name an item that an earlier entry or the host already produced.
        if (step.result == 0) Refuse(entry, "no item to compute");
        require_known(entry, step.result);
        break;
    }
    steps_.push_back(step);
  }
  // With largest + 1 slots, every id in the journal indexes the table directly.
  objects_.Resize(largest + 1);
}

void JournalReplay::Bind(Model& target) {
  objects_.Reset(target);
  const std::vector<RefObject*> own = HostObjectsOf(target);
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Skips host objects whose source id lies beyond the table, matching the constructor, which
    // never marked them known.
    if (host_objects_[i].id < objects_.size()) objects_.Seed(host_objects_[i], *own[i]);
  }
}

void JournalReplay::Run(std::size_t first, std::size_t last) {
  // last is clamped to the step count, so Run(5, 1000) on 8 steps runs steps 5 to 7. When first is
  // not below last, nothing runs.
  last = std::min(last, steps_.size());
  for (std::size_t i = first; i < last; ++i) steps_[i].perform(objects_, steps_[i]);
}

std::string_view JournalReplay::Intern(const std::string& text) {
  // Returns the stored string whether it was just inserted or already present.
  return *texts_.insert(text).first;
}

}  // namespace refhost
