/*
 * Turns a component module into a host Component. It loads the module by path, or through program
 * ids looked up in a registry file, and creates the kernel-information and data-model objects. It
 * reads version and type-library resources from the module file and enters the module in, or
 * removes it from, the registry. Platform failures are rethrown as ModuleError or RegistryError,
 * so callers only see the host's own error kinds; Registration instead reports any failure inside
 * the state it returns. Each registry operation resolves the registry file anew from the choice
 * string kept at construction.
 */
#include "tools/ddhost/module/module_component.h"

#include <system_error>

#include "frame/component_identity.h"
#include "platform/component_classes.h"
#include "platform/module_resources.h"
#include "platform/platform_error.h"
#include "platform/registry_file.h"
#include "platform/server_registration.h"
#include "tools/ddhost/built_in/menu_conditions.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

// The language whose version block is preferred; Version falls back to the language-neutral block.
constexpr std::uint16_t kEnglishUs = 0x409;
constexpr std::string_view kKernelInformationSuffix = ".KernelInformation";
constexpr std::string_view kDDDataModelSuffix = ".DDDataModel";

// Loads a module file; a file that is not there gets its own message before the platform's
// loader is asked, whose messages cover the rest (not loadable, an export missing).
std::shared_ptr<platform::Module> LoadModule(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code form does not throw. A path whose status cannot be read counts as not existing,
  // so it gets the "no such file" message.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    throw ModuleError("component module " + file.string() + ": no such file");
  }
  // A folder or other non-regular file is refused here rather than by the loader.
  if (!std::filesystem::is_regular_file(status)) {
    throw ModuleError("component module " + file.string() + ": not a file");
  }
  try {
    return platform::Module::Load(file);
  } catch (const platform::PlatformError& failure) {
    // The system loader's reason starts with the path that the message has already named.
    std::string message = failure.what();
    // If absolute() fails, this string is only ": ", so a run of ": : " would be collapsed
    // instead.
    const std::string absolute = std::filesystem::absolute(file, error).string() + ": ";
    if (const auto twice = message.find(absolute + absolute); twice != std::string::npos) {
      message.erase(twice, absolute.size());
    }
    throw ModuleError(message);
  }
}

// Runs one creation step and rethrows platform errors as ModuleError; the return type is the
// lambda's.
template <typename Create>
auto CreateClass(Create create) {
  try {
    return create();
  } catch (const platform::PlatformError& failure) {
    throw ModuleError(failure.what());
  }
}

platform::Registry LoadRegistry(const std::filesystem::path& file) {
  try {
    return platform::LoadRegistryFile(file);
  } catch (const platform::PlatformError& failure) {
    throw ModuleError(failure.what());
  }
}

std::string JoinVersion(const std::array<std::uint16_t, 4>& parts) {
  std::string text;
  for (std::uint16_t part : parts) text += (text.empty() ? "" : ".") + std::to_string(part);
  return text;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size check comes first so that substr is never given a start before the text.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::filesystem::path ChosenRegistryFile(const std::string& registry_choice) {
  std::filesystem::path file = registry_choice;
  // An empty choice means the platform's default registry file.
  if (file.empty()) {
    try {
      file = platform::DefaultRegistryFile();
    } catch (const platform::PlatformError& failure) {
      throw RegistryError(failure.what());
    }
  }
  std::error_code error;
  // is_directory with an error_code is false for a path that does not exist, so a registry file
  // not yet made passes.
  if (std::filesystem::is_directory(file, error)) {
    throw RegistryError(file.string() + ": a folder, not a registry file");
  }
  return file;
}

// is_built_in_component_ is computed from information_ in the initialiser list, which works only
// because information_ is declared before it.
ModuleComponent::ModuleComponent(std::filesystem::path file, std::string origin,
                                 std::string registry_choice,
                                 platform::ObjectRef<host::IKernelInformation> information,
                                 platform::ObjectRef<host::IDDDataModel> data_model)
    : file_(std::move(file)),
      origin_(std::move(origin)),
      registry_choice_(std::move(registry_choice)),
      information_(std::move(information)),
      data_model_(std::move(data_model)),
      is_built_in_component_(
          IsBuiltInComponent(information_->ServerName(), information_->GetLocalVersion())) {}

std::unique_ptr<ModuleComponent> ModuleComponent::FromFile(const std::filesystem::path& file,
                                                           std::string registry_choice) {
  const std::shared_ptr<platform::Module> module = LoadModule(file);
  auto information = CreateClass([&] { return platform::CreateKernelInformation(*module); });
  auto data_model = CreateClass([&] { return platform::CreateDDDataModel(*module); });
  // The constructor is private, so std::make_unique cannot reach it and new is used inside this
  // member.
  return std::unique_ptr<ModuleComponent>(
      new ModuleComponent(module->File(), module->File().string(), std::move(registry_choice),
                          std::move(information), std::move(data_model)));
}

std::unique_ptr<ModuleComponent> ModuleComponent::FromProgramId(const std::string& program_id,
                                                                std::string registry_choice) {
  std::string prefix = program_id;
  // Strips either known suffix, so "X.DDDataModel" and "X.KernelInformation" both become "X". An
  // empty prefix, or one with a dot left in it such as "A.B", is then refused.
  for (std::string_view suffix : {kKernelInformationSuffix, kDDDataModelSuffix}) {
    if (EndsWith(prefix, suffix)) prefix.resize(prefix.size() - suffix.size());
  }
  if (prefix.empty() || prefix.find('.') != std::string::npos) {
    throw UsageError("--progid " + Printable(program_id) + ": expected a program id such as " +
                     std::string(frame::identity::kDDDataModelProgId) + ", or its part before " +
                     "the dot");
  }
  std::filesystem::path registry_file;
  try {
    registry_file = ChosenRegistryFile(registry_choice);
  } catch (const RegistryError& failure) {
    throw ModuleError(failure.what());  // without a registry, no module to be found
  }
  const platform::Registry registry = LoadRegistry(registry_file);
  // A missing id throws with the full program id and registry path. The kernel-information entry
  // is looked up first, so its absence is reported before the data-model one is checked.
  const auto find = [&](std::string_view suffix) {
    const std::string id = prefix + std::string(suffix);
    std::optional<platform::ServerLocation> location = platform::FindServer(registry, id);
    if (!location) {
      throw ModuleError("program id " + id + " is not registered in " + registry_file.string() +
                        " (ddhost register enters a module)");
    }
    return *location;
  };
  const platform::ServerLocation information_at = find(kKernelInformationSuffix);
  const platform::ServerLocation data_model_at = find(kDDDataModelSuffix);
  // The two classes may live in different modules; each is loaded from the file its registry entry
  // names.
  const std::shared_ptr<platform::Module> information_module =
      LoadModule(information_at.module_file);
  const std::shared_ptr<platform::Module> data_model_module = LoadModule(data_model_at.module_file);
  auto information = CreateClass([&] {
    return information_module->Create<host::IKernelInformation>(information_at.class_id,
                                                                platform::kIKernelInformationId);
  });
  auto data_model = CreateClass([&] {
    return data_model_module->Create<host::IDDDataModel>(data_model_at.class_id,
                                                         platform::kIDDDataModelId);
  });
  // The data-model module becomes file_, which Version, Registration, Register and Unregister
  // later work on.
  const std::filesystem::path file = data_model_module->File();
  return std::unique_ptr<ModuleComponent>(new ModuleComponent(
      file, file.string() + " (program id " + prefix + " in " + registry_file.string() + ")",
      std::move(registry_choice), std::move(information), std::move(data_model)));
}

bool ModuleComponent::ConditionalEntry(const std::string& menu, const std::string& target) const {
  // Built-in menu conditions apply only to the component ddhost was built with; any other module
  // gets none.
  return is_built_in_component_ && BuiltInConditionalEntry(menu, target);
}

std::optional<VersionBlock> ModuleComponent::Version() const {
  std::optional<platform::VersionInfo> version;
  try {
    const platform::ModuleResources resources = platform::ModuleResources::Read(file_);
    version = resources.Version(kEnglishUs);
    // The English (US) block comes first, then the language-neutral one; when neither exists the
    // result is nullopt.
    if (!version) version = resources.Version(platform::kLanguageNeutral);
  } catch (const platform::PlatformError& failure) {
    throw ModuleError(failure.what());
  }
  if (!version) return std::nullopt;
  return VersionBlock{JoinVersion(version->file_version), JoinVersion(version->product_version),
                      version->strings};
}

// Failures of these three kinds never escape. The fields filled so far are kept, and the failure's
// message goes into problem.
std::optional<RegistrationState> ModuleComponent::Registration() const {
  RegistrationState state;
  state.module = file_.string();
  try {
    const std::filesystem::path registry_file = ChosenRegistryFile(registry_choice_);
    state.registry = registry_file.string();
    const platform::Registry registry = LoadRegistry(registry_file);
    const std::optional<platform::TypeLibrary> library =
        platform::ModuleResources::Read(file_).TypeLib();
    if (!library) {
      state.problem = "the module has no type library that names its classes";
      return state;
    }
    for (const platform::ClassDescription& description : library->classes) {
      // Classes not marked creatable are left out of the list.
      if (!description.creatable) continue;
      ClassRegistration entry;
      // The expected program id is the type library's name, a dot and the class name; library L
      // with class C gives "L.C".
      entry.program_id = library->name + "." + description.name;
      entry.class_id = platform::ToString(description.id);
      // When the registry has no entry, the registered fields stay empty. When it has one, they
      // show what the registry holds, which may differ from the library's class id or this module.
      if (auto location = platform::FindServer(registry, entry.program_id)) {
        entry.registered_class_id = platform::ToString(location->class_id);
        entry.registered_module = location->module_file.string();
      }
      state.classes.push_back(std::move(entry));
    }
  } catch (const ModuleError& failure) {
    state.problem = failure.what();
  } catch (const RegistryError& failure) {
    state.problem = failure.what();
  } catch (const platform::PlatformError& failure) {
    state.problem = failure.what();
  }
  return state;
}

void ModuleComponent::Register() {
  const std::filesystem::path registry_file = ChosenRegistryFile(registry_choice_);
  std::error_code error;
  // A bare file name has no folder to make, and error then stays clear.
  if (registry_file.has_parent_path()) {
    std::filesystem::create_directories(registry_file.parent_path(), error);
  }
  if (error) {
    throw RegistryError(registry_file.parent_path().string() + ": cannot make the folder (" +
                        error.message() + ")");
  }
  try {
    platform::RegisterModule(file_, registry_file);
  } catch (const platform::PlatformError& failure) {
    throw RegistryError(failure.what());
  }
}

void ModuleComponent::Unregister() {
  const std::filesystem::path registry_file = ChosenRegistryFile(registry_choice_);
  // No file holds no entries; making one only to say so would leave a file behind.
  std::error_code error;
  // If exists itself fails, for example for lack of permission, there is no early return, and the
  // platform call reports the problem.
  if (!std::filesystem::exists(registry_file, error) && !error) return;
  try {
    platform::UnregisterModule(file_, registry_file);
  } catch (const platform::PlatformError& failure) {
    throw RegistryError(failure.what());
  }
}

}  // namespace ddhost
