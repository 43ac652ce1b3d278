// The module's four entry points. They are the only names the module exports (see
// exports.map); everything else stays inside it.

#include <new>
#include <type_traits>

#include "platform/class_factory.h"
#include "platform/classes_root.h"
#include "platform/exports.h"
#include "platform/self_registration.h"
#include "platform/server/component_library.h"
#include "platform/server/server_classes.h"
#include "platform/server_lifetime.h"

namespace {

using platform::HResult;

// The registry entries of this module where it lies now.
std::vector<platform::RegistryEntry> OwnEntries(const std::string& module_file) {
  return platform::ServerEntries(platform::server::ComponentClasses(),
                                 platform::server::ComponentTypeLibrary(), module_file);
}

// Runs `body`; an exception never leaves the module, it becomes a code.
template <typename Body>
HResult Guarded(Body body, HResult otherwise) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return platform::kOutOfMemory;
  } catch (...) {
    return otherwise;
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HResult DllCanUnloadNow() {
  return platform::server_lifetime::CanUnload() ? platform::kOk : platform::kFalse;
}

__attribute__((visibility("default"))) HResult DllGetClassObject(const platform::Guid* clsid,
                                                                 const platform::Guid* iid,
                                                                 void** out) {
  return Guarded(
      [&] {
        return platform::GetClassObject(platform::server::ComponentClasses(), clsid, iid, out);
      },
      platform::kFail);
}

__attribute__((visibility("default"))) HResult DllRegisterServer() {
  return Guarded(
      [] {
        platform::IRegistry* registry = platform::FindClassesRoot();
        const std::string module_file = platform::server::OwnModuleFile();
        if (registry == nullptr || module_file.empty()) return platform::kSelfRegClass;
        const auto entries = OwnEntries(module_file);
        if (platform::Failed(platform::WriteEntries(*registry, entries))) {
          platform::RemoveEntries(*registry, entries);
          return platform::kSelfRegClass;
        }
        return platform::kOk;
      },
      platform::kSelfRegClass);
}

__attribute__((visibility("default"))) HResult DllUnregisterServer() {
  return Guarded(
      [] {
        platform::IRegistry* registry = platform::FindClassesRoot();
        if (registry == nullptr) return platform::kSelfRegClass;
        // Values are removed by name, so where the module lies now does not matter.
        const HResult result = platform::RemoveEntries(*registry, OwnEntries({}));
        return platform::Failed(result) ? platform::kSelfRegClass : platform::kOk;
      },
      platform::kSelfRegClass);
}

}  // extern "C"

static_assert(std::is_same_v<decltype(DllCanUnloadNow), platform::DllCanUnloadNowFunction>);
static_assert(std::is_same_v<decltype(DllGetClassObject), platform::DllGetClassObjectFunction>);
static_assert(std::is_same_v<decltype(DllRegisterServer), platform::DllRegisterServerFunction>);
static_assert(std::is_same_v<decltype(DllUnregisterServer), platform::DllUnregisterServerFunction>);
