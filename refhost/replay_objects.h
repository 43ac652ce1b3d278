#pragma once

// The objects of a journal replay: for every object id of the recorded journal, the object of the
// target model that stands for it. Ids are the recording's; objects are the target's.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/item_model.h"
#include "refhost/object.h"

namespace refhost {

class Model;

class ReplayObjects {
 public:
  void Resize(std::size_t ids) { slots_.resize(ids); }
  std::size_t size() const { return slots_.size(); }
  // Forgets every object and starts over on `target`.
  void Reset(Model& target);
  // Forgets every object (letting go of those only the replay still holds).
  void Clear();
  // Lets the target's object `object` stand for the recording's object `id` without owning it (the
  // host's own objects, which live as long as the target).
  void Seed(ObjectId id, RefObject& object, host::Item* item = nullptr);

  Model& target() const { return *target_; }

  // The object that stands for `id`, as the class the journal shows it has.
  template <typename Concrete>
  Concrete& At(std::uint32_t id) const {
    return static_cast<Concrete&>(*slots_[id].object);
  }
  host::Item& ItemAt(std::uint32_t id) const { return *slots_[id].item; }

  // The same, as a handle to pass on (null for id 0, the journal's null).
  template <typename Concrete>
  std::shared_ptr<Concrete> Handle(std::uint32_t id) const {
    const Slot& slot = slots_[id];
    return std::shared_ptr<Concrete>(slot.object, static_cast<Concrete*>(slot.object.get()));
  }
  host::ItemPtr ItemHandle(std::uint32_t id) const {
    const Slot& slot = slots_[id];
    return host::ItemPtr(slot.object, slot.item);
  }

  // Records what a call created or returned as the object that stands for `id`; the call's
  // declared class is `Concrete`, so no run-time type check is needed.
  template <typename Concrete, typename Interface>
  void Keep(std::uint32_t id, std::shared_ptr<Interface>&& object) {
    if (id == 0) return;
    Slot& slot = slots_[id];
    std::shared_ptr<Concrete> concrete = std::static_pointer_cast<Concrete>(std::move(object));
    if constexpr (std::is_base_of_v<host::Item, Concrete>) {
      slot.item = concrete.get();
    } else {
      slot.item = nullptr;
    }
    slot.object = std::move(concrete);
  }
  // The same for an item of a kind the call does not tell.
  void KeepItem(std::uint32_t id, host::ItemPtr&& item);

 private:
  struct Slot {
    std::shared_ptr<RefObject> object;
    host::Item* item = nullptr;  // the generic view of an item, null for other objects
  };
  std::vector<Slot> slots_;
  Model* target_ = nullptr;
};

}  // namespace refhost
