#include "refhost/replay_objects.h"

#include <algorithm>

namespace refhost {

void ReplayObjects::Reset(Model& target) {
  Clear();
  target_ = &target;
}

void ReplayObjects::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  target_ = nullptr;
}

void ReplayObjects::Seed(ObjectId id, RefObject& object, host::Item* item) {
  // No ownership: the aliasing handle shares no count, the target keeps the object alive.
  slots_[id.id] = Slot{std::shared_ptr<RefObject>(std::shared_ptr<RefObject>(), &object), item};
}

void ReplayObjects::KeepItem(std::uint32_t id, host::ItemPtr&& item) {
  if (id == 0) return;
  Slot& slot = slots_[id];
  slot.item = item.get();
  slot.object = std::dynamic_pointer_cast<RefObject>(std::move(item));
}

}  // namespace refhost
