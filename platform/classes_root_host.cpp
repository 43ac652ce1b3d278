/*
 * Keeps the registry offered to modules in one atomic pointer. Each scope installs its own and
 * puts back the previous one when it ends.
 */
#include <atomic>

#include "platform/classes_root.h"

namespace {

std::atomic<platform::IRegistry*> installed{nullptr};

}  // namespace

extern "C" platform::IRegistry* DdcPlatformClassesRoot() {
  return installed.load();
}

namespace platform {

ClassesRootScope::ClassesRootScope(IRegistry& registry)
    : previous_(installed.exchange(&registry)) {}

ClassesRootScope::~ClassesRootScope() {
  installed.store(previous_);
}

}  // namespace platform
