/*
 * Registration runs a module's own register or unregister export against the registry file the
 * host keeps. Lookup follows a program id through that registry to the module that serves it.
 * RunRegistration loads the registry before the module and lets the export write into it through a
 * classes-root scope. It saves the file only after the export has succeeded, so a refusal leaves
 * the file untouched.
 */
#include "platform/server_registration.h"

#include "platform/classes_root.h"
#include "platform/loader.h"
#include "platform/registry_file.h"

namespace platform {
namespace {

using Export = HResult (Module::*)() const;

void RunRegistration(const std::filesystem::path& module_file,
                     const std::filesystem::path& registry_file, Export call,
                     std::string_view name) {
  Registry registry = LoadRegistryFile(registry_file);
  const std::shared_ptr<Module> module = Module::Load(module_file);
  HResult result = kOk;
  {
    // The scope ends before the result is checked, so the registry is no longer installed when the
    // error is thrown or the file is saved.
    const ClassesRootScope scope(registry);
    result = ((*module).*call)();
  }
  if (Failed(result)) {
    throw PlatformError(
        module->File().string() + ": " + std::string(name) + " failed: " + ResultText(result),
        result);
  }
  SaveRegistryFile(registry, registry_file);
}

}  // namespace

std::optional<ServerLocation> FindServer(const Registry& registry, std::string_view prog_id) {
  // A backslash would let the program id name a deeper key path, such as reading "A\B\CLSID", so
  // it is refused outright.
  if (!IsValidKeyPath(prog_id) || prog_id.find('\\') != std::string_view::npos) {
    return std::nullopt;
  }
  const auto class_text = registry.GetValue(std::string(prog_id) + "\\CLSID");
  if (!class_text) return std::nullopt;
  const auto class_id = ParseGuid(*class_text);
  if (!class_id) return std::nullopt;
  const std::string server_key = "CLSID\\" + ToString(*class_id) + "\\InprocServer32";
  const auto module_file = registry.GetValue(server_key);
  // An InprocServer32 key whose default value is empty counts as no server; a missing
  // ThreadingModel value becomes an empty text below.
  if (!module_file || module_file->empty()) return std::nullopt;
  return ServerLocation{*class_id, *module_file,
                        registry.GetValue(server_key, "ThreadingModel").value_or("")};
}

std::optional<ServerLocation> FindServerInFile(const std::filesystem::path& registry_file,
                                               std::string_view prog_id) {
  return FindServer(LoadRegistryFile(registry_file), prog_id);
}

void RegisterModule(const std::filesystem::path& module_file,
                    const std::filesystem::path& registry_file) {
  RunRegistration(module_file, registry_file, &Module::RegisterServer, "DllRegisterServer");
}

void UnregisterModule(const std::filesystem::path& module_file,
                      const std::filesystem::path& registry_file) {
  RunRegistration(module_file, registry_file, &Module::UnregisterServer, "DllUnregisterServer");
}

}  // namespace platform
