#include "platform/server_lifetime.h"

#include <atomic>

namespace platform::server_lifetime {
namespace {

// Calls arrive on the host's thread, but a host may release from another; counting atomically
// costs nothing.
std::atomic<long> objects{0};
std::atomic<long> locks{0};

}  // namespace

void ObjectCreated() {
  ++objects;
}

void ObjectDestroyed() {
  --objects;
}

void Lock() {
  ++locks;
}

bool Unlock() {
  long held = locks.load();
  while (held > 0) {
    if (locks.compare_exchange_weak(held, held - 1)) return true;
  }
  return false;
}

bool CanUnload() {
  return objects.load() == 0 && locks.load() == 0;
}

}  // namespace platform::server_lifetime
