// The component as a host meets it: the module file loaded by path, its four exports, its class
// objects, the objects they make and the interfaces those answer, and when the module may go.

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/dd_data_model.h"
#include "platform/component_classes.h"
#include "platform/elf_section.h"
#include "platform/loader.h"
#include "refhost/model.h"
#include "support/component_module.h"

namespace {

using platform::ComPtr;
using platform::Guid;
using platform::HResult;
using platform::IClassFactory;
using platform::IUnknown;
using platform::MakeGuid;
using testing_support::ComponentModule;
using testing_support::ComponentModuleFile;

// Default interface identifiers of the two classes: each class answers its own and refuses the
// other's.
constexpr Guid kKernelInformationDefault = MakeGuid("{490E25E9-BDF8-42A4-8939-2DE864467A4E}");
constexpr Guid kDDDataModelDefault = MakeGuid("{5C29988D-F32B-453B-AD6C-46962F2D4449}");
// Used as an interface that no object or class object in these tests answers.
constexpr Guid kIDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");
// An identifier no class in the module has: GetClassObject gives kClassNotAvailable for it.
constexpr Guid kUnknownClass = MakeGuid("{00000000-1111-2222-3333-444444444444}");

// Gets a class's factory, checking the call without stopping the test; the returned reference is
// adopted, so dropping the ComPtr releases it, which the unload test counts on.
ComPtr<IClassFactory> ClassObject(const Guid& clsid) {
  void* raw = nullptr;
  EXPECT_EQ(ComponentModule()->GetClassObject(clsid, platform::kIClassFactoryId, &raw),
            platform::kOk);
  return ComPtr<IClassFactory>::AdoptRaw(raw);
}

// Makes an object as IUnknown, without an outer object, through a factory that lives only for this
// statement.
ComPtr<IUnknown> NewObject(const Guid& clsid) {
  void* raw = nullptr;
  EXPECT_EQ(ClassObject(clsid)->CreateInstance(nullptr, platform::kIUnknownId, &raw),
            platform::kOk);
  return ComPtr<IUnknown>::AdoptRaw(raw);
}

// The names a module file defines in its dynamic symbol table, and the libraries it needs.
struct DynamicLinking {
  std::set<std::string> exports;
  std::set<std::string> needed;
};

// Reads a 64-bit ELF file's dynamic sections: symbols defined in the file with global or weak
// binding are exports, DT_NEEDED entries are needed libraries, both named by offsets into .dynstr.
// Each loop stops at the last whole entry, and memcpy copies entries out so the byte buffer's
// alignment does not matter.
DynamicLinking ReadDynamicLinking(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> image = testing_support::FileBytes(file);
  const auto strings = platform::FindModuleSection(image, ".dynstr");
  const auto name_at = [&](std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(strings.data()) + offset);
  };
  DynamicLinking linking;
  const auto symbols = platform::FindModuleSection(image, ".dynsym");
  for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.size(); at += sizeof(Elf64_Sym)) {
    Elf64_Sym symbol;
    std::memcpy(&symbol, symbols.data() + at, sizeof symbol);
    const int binding = ELF64_ST_BIND(symbol.st_info);
    // Undefined symbols are imports, and local ones are not visible to a host, so neither counts
    // as an export.
    if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK)) {
      linking.exports.insert(name_at(symbol.st_name));
    }
  }
  const auto dynamic = platform::FindModuleSection(image, ".dynamic");
  for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.size(); at += sizeof(Elf64_Dyn)) {
    Elf64_Dyn entry;
    std::memcpy(&entry, dynamic.data() + at, sizeof entry);
    if (entry.d_tag == DT_NEEDED) linking.needed.insert(name_at(entry.d_un.d_val));
  }
  return linking;
}

// Any further defined global or weak symbol fails this as surely as a missing entry point.
TEST(ComponentModule, ExportsExactlyTheFourEntryPoints) {
  const DynamicLinking linking = ReadDynamicLinking(ComponentModuleFile());
  EXPECT_EQ(linking.exports, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                                    "DllRegisterServer", "DllUnregisterServer"}));
}

TEST(ComponentModule, NeedsOnlyTheStandardLibraries) {
  // The sanitizers' runtimes come with the test build.
  const std::set<std::string> allowed = {"libstdc++.so.6", "libm.so.6",      "libgcc_s.so.1",
                                         "libc.so.6",      "libasan.so.8",   "libubsan.so.1",
                                         "libdl.so.2",     "libpthread.so.0"};
  // Each needed library must be in the allowed set; the set itself need not be fully used.
  for (const std::string& library : ReadDynamicLinking(ComponentModuleFile()).needed) {
    EXPECT_TRUE(allowed.contains(library)) << library;
  }
}

// Both a missing path and a file that exists but holds plain text throw PlatformError.
TEST(ComponentModule, LoadingRefusesWhatIsNoModule) {
  EXPECT_THROW(platform::Module::Load("/nonexistent/ZAVQLT_R11530501.so"), platform::PlatformError);
  testing_support::TemporaryFolder folder;
  const auto text_file = folder.path() / "not_a_module.so";
  std::ofstream(text_file) << "text\n";
  EXPECT_THROW(platform::Module::Load(text_file), platform::PlatformError);
}

// Every value KernelInformation reports, through the module.
struct IdentityCase {
  const char* what;
  std::string (host::IKernelInformation::*get)();
  std::string expected;
};

// Makes gtest print a case by its label instead of its raw bytes.
void PrintTo(const IdentityCase& c, std::ostream* out) {
  *out << c.what;
}

class KernelInformationValue : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(KernelInformationValue, IsTheComponentsOwn) {
  const auto info = platform::CreateKernelInformation(*ComponentModule());
  // Calls the case's getter on a freshly made KernelInformation object through the pointer to
  // member.
  EXPECT_EQ(((*info).*GetParam().get)(), GetParam().expected);
}

// ServerPath is expected to be the module file's own folder; the version string starts with a
// space, which gives the eleven characters checked further down.
INSTANTIATE_TEST_SUITE_P(
    Identity, KernelInformationValue,
    ::testing::Values(
        IdentityCase{"ManufacturerName", &host::IKernelInformation::ManufacturerName, "Varnholt"},
        IdentityCase{"DeviceName", &host::IKernelInformation::DeviceName,
                     "Tavorin / 40 / V1.06.0x"},
        IdentityCase{"DeviceDescription", &host::IKernelInformation::DeviceDescription,
                     "Flow (Coriolis - Mass)"},
        IdentityCase{"ExternalHelpFile", &host::IKernelInformation::ExternalHelpFile, ""},
        IdentityCase{"ServerName", &host::IKernelInformation::ServerName, "ZAVQLT_R11530501.dll"},
        IdentityCase{"GetLocalVersion", &host::IKernelInformation::GetLocalVersion, " 1.4.188.39"},
        IdentityCase{"ServerPath", &host::IKernelInformation::ServerPath,
                     ComponentModuleFile().parent_path().string()}));

TEST(KernelInformation, ServerPathIsTheModulesFolderWithoutSeparator) {
  const auto info = platform::CreateKernelInformation(*ComponentModule());
  const std::string path = info->ServerPath();
  ASSERT_FALSE(path.empty());
  // An absolute path with no separator at the end; equivalent compares the folder itself, so a
  // differently spelled path to it still passes.
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.back(), '/');
  EXPECT_TRUE(std::filesystem::equivalent(path, ComponentModuleFile().parent_path()));
  EXPECT_EQ(info->GetLocalVersion().size(), 11u);
}

TEST(KernelInformation, StandardMenuEntries) {
  const auto info = platform::CreateKernelInformation(*ComponentModule());
  // Only ids 1 to 6, 11 and 12 have entries, with 4 and 5 naming the same menu; every other id,
  // including negatives and the int extremes, gives an empty string.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {INT_MIN, ""},
      {-1, ""},
      {0, ""},
      {1, "UPLOAD_MENU_DTM"},
      {2, "menu_Print_Offline"},
      {3, "menu_Print_Online"},
      {4, "menuObserveTrend"},
      {5, "menuObserveTrend"},
      {6, "__ZAV__status_display"},
      {7, ""},
      {8, ""},
      {9, ""},
      {10, ""},
      {11, "menu_Simulation"},
      {12, "__ZAV__connection_menu"},
      {13, ""},
      {INT_MAX, ""},
  };
  for (const auto& [menu_id, expected] : cases) {
    EXPECT_EQ(info->StdMenuEntry(menu_id), expected) << menu_id;
  }
}

TEST(KernelInformation, HasNoExtensionMenus) {
  const auto info = platform::CreateKernelInformation(*ComponentModule());
  for (const std::int32_t index : {INT_MIN, -1, 0, 1, 2, 100}) {
    EXPECT_EQ(info->ExtMenuEntry(index), "") << index;
    // The out-parameters start with marker text: an index without an extension menu must leave all
    // three untouched.
    std::string application = "app", name = "name", description = "description";
    info->GetExtMenuDescription(index, application, name, description);
    EXPECT_EQ(application, "app");
    EXPECT_EQ(name, "name");
    EXPECT_EQ(description, "description");
  }
}

TEST(KernelInformation, IconsArePicturesOfTheIconResources) {
  const auto info = platform::CreateKernelInformation(*ComponentModule());
  struct IconCase {
    host::PicturePtr picture;
    std::int32_t size;
    const char* file;
  };
  // Each icon is checked for its size in pixels, for 24 bits per pixel, and for icon file bytes
  // identical to the source .ico.
  for (const IconCase& c :
       {IconCase{info->ManufacturerIcon(), 32, "platform/server/icons/manufacturer.ico"},
        IconCase{info->DeviceIcon(), 48, "platform/server/icons/device.ico"}}) {
    ASSERT_NE(c.picture, nullptr) << c.file;
    EXPECT_EQ(c.picture->Width(), c.size);
    EXPECT_EQ(c.picture->Height(), c.size);
    EXPECT_EQ(c.picture->BitsPerPixel(), 24);
    const auto icon = c.picture->IconFile();
    EXPECT_EQ(std::vector<std::uint8_t>(icon.begin(), icon.end()),
              testing_support::SourceFile(c.file));
  }
}

// Which interfaces each class's objects answer.
struct InterfaceCase {
  // Class to make, interface to ask for, and the result QueryInterface must give.
  const char* what;
  Guid clsid;
  Guid iid;
  HResult expected;
};

void PrintTo(const InterfaceCase& c, std::ostream* out) {
  *out << c.what;
}

class ObjectInterfaces : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(ObjectInterfaces, AnswerTheirOwnAndRefuseOthers) {
  const InterfaceCase& c = GetParam();
  const ComPtr<IUnknown> object = NewObject(c.clsid);
  ASSERT_TRUE(object);
  // A non-null marker, so a refusal is seen to clear the pointer rather than leave it as it was.
  void* raw = reinterpret_cast<void*>(1);
  EXPECT_EQ(object->QueryInterface(c.iid, &raw), c.expected);
  if (c.expected != platform::kOk) {
    EXPECT_EQ(raw, nullptr);
    return;
  }
  ASSERT_NE(raw, nullptr);
  // Every interface of the object leads back to the same object.
  const auto answered = ComPtr<IUnknown>::AdoptRaw(raw);
  void* identity = nullptr;
  ASSERT_EQ(answered->QueryInterface(platform::kIUnknownId, &identity), platform::kOk);
  // Asking any of the object's interfaces for IUnknown gives the very pointer the object was
  // created as.
  EXPECT_EQ(identity, object.get());
  // Releases the reference the identity query added.
  ComPtr<IUnknown>::AdoptRaw(identity);
  // And the class creates the object directly as that interface too.
  void* direct = nullptr;
  // The factory must also give the interface directly, not only through QueryInterface.
  EXPECT_EQ(ClassObject(c.clsid)->CreateInstance(nullptr, c.iid, &direct), platform::kOk);
  ComPtr<IUnknown>::AdoptRaw(direct);
}

// Each class answers IUnknown, its default and its own interface; it refuses the other class's
// interfaces, IDispatch, IClassFactory and an unknown identifier.
INSTANTIATE_TEST_SUITE_P(
    Classes, ObjectInterfaces,
    ::testing::Values(
        InterfaceCase{"KernelInformation_IUnknown", platform::kKernelInformationClassId,
                      platform::kIUnknownId, platform::kOk},
        InterfaceCase{"KernelInformation_default", platform::kKernelInformationClassId,
                      kKernelInformationDefault, platform::kOk},
        InterfaceCase{"KernelInformation_IKernelInformation", platform::kKernelInformationClassId,
                      platform::kIKernelInformationId, platform::kOk},
        InterfaceCase{"KernelInformation_IDDDataModel", platform::kKernelInformationClassId,
                      platform::kIDDDataModelId, platform::kNoInterface},
        InterfaceCase{"KernelInformation_other_default", platform::kKernelInformationClassId,
                      kDDDataModelDefault, platform::kNoInterface},
        InterfaceCase{"KernelInformation_IDispatch", platform::kKernelInformationClassId,
                      kIDispatch, platform::kNoInterface},
        InterfaceCase{"KernelInformation_IClassFactory", platform::kKernelInformationClassId,
                      platform::kIClassFactoryId, platform::kNoInterface},
        InterfaceCase{"DDDataModel_IUnknown", platform::kDDDataModelClassId, platform::kIUnknownId,
                      platform::kOk},
        InterfaceCase{"DDDataModel_default", platform::kDDDataModelClassId, kDDDataModelDefault,
                      platform::kOk},
        InterfaceCase{"DDDataModel_IDDDataModel", platform::kDDDataModelClassId,
                      platform::kIDDDataModelId, platform::kOk},
        InterfaceCase{"DDDataModel_IKernelInformation", platform::kDDDataModelClassId,
                      platform::kIKernelInformationId, platform::kNoInterface},
        InterfaceCase{"DDDataModel_other_default", platform::kDDDataModelClassId,
                      kKernelInformationDefault, platform::kNoInterface},
        InterfaceCase{"DDDataModel_unknown", platform::kDDDataModelClassId, kUnknownClass,
                      platform::kNoInterface}));

TEST(ComponentModule, BadCallsGiveCodesAndNoObject) {
  const auto& module = *ComponentModule();
  void* raw = reinterpret_cast<void*>(1);
  // A null output pointer gives kPointer.
  EXPECT_EQ(
      module.GetClassObject(platform::kDDDataModelClassId, platform::kIClassFactoryId, nullptr),
      platform::kPointer);
  // An unknown class gives kClassNotAvailable and sets the output to null.
  EXPECT_EQ(module.GetClassObject(kUnknownClass, platform::kIClassFactoryId, &raw),
            platform::kClassNotAvailable);
  EXPECT_EQ(raw, nullptr);
  raw = reinterpret_cast<void*>(1);
  // Asking a class object for an interface other than the factory's gives kNoInterface.
  EXPECT_EQ(module.GetClassObject(platform::kDDDataModelClassId, platform::kIDDDataModelId, &raw),
            platform::kNoInterface);
  EXPECT_EQ(raw, nullptr);

  // The export itself with null identifiers, as a careless C host might call it.
  void* handle = dlopen(ComponentModuleFile().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  auto* get_class_object = reinterpret_cast<platform::DllGetClassObjectFunction*>(
      dlsym(handle, platform::kDllGetClassObject));
  ASSERT_NE(get_class_object, nullptr);
  raw = reinterpret_cast<void*>(1);
  // A null class id or a null interface id gives kInvalidArgument and nulls the output.
  EXPECT_EQ(get_class_object(nullptr, &platform::kIClassFactoryId, &raw),
            platform::kInvalidArgument);
  EXPECT_EQ(raw, nullptr);
  raw = reinterpret_cast<void*>(1);
  EXPECT_EQ(get_class_object(&platform::kDDDataModelClassId, nullptr, &raw),
            platform::kInvalidArgument);
  EXPECT_EQ(raw, nullptr);
  dlclose(handle);

  const ComPtr<IClassFactory> factory = ClassObject(platform::kKernelInformationClassId);
  EXPECT_EQ(factory->CreateInstance(nullptr, platform::kIKernelInformationId, nullptr),
            platform::kPointer);
  raw = reinterpret_cast<void*>(1);
  // Passing an outer object asks for aggregation, which the factory refuses.
  EXPECT_EQ(factory->CreateInstance(factory.get(), platform::kIUnknownId, &raw),
            platform::kNoAggregation);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(factory->QueryInterface(platform::kIUnknownId, nullptr), platform::kPointer);
  raw = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->QueryInterface(kIDispatch, &raw), platform::kNoInterface);
  EXPECT_EQ(raw, nullptr);
  const ComPtr<IUnknown> object = NewObject(platform::kDDDataModelClassId);
  EXPECT_EQ(object->QueryInterface(platform::kIUnknownId, nullptr), platform::kPointer);
}

TEST(ComponentModule, UnloadsExactlyWhenNothingIsAlive) {
  const auto& module = *ComponentModule();
  // The module may go (kOk) while nothing of it is held; each block below holds one kind of thing
  // and checks the answer again after it ends.
  ASSERT_EQ(module.CanUnloadNow(), platform::kOk);
  {
    const ComPtr<IClassFactory> factory = ClassObject(platform::kDDDataModelClassId);
    EXPECT_EQ(module.CanUnloadNow(), platform::kFalse) << "a class object is held";
    {
      void* raw = nullptr;
      // This refused creation must leave no object counted, which the check after the lock is
      // dropped confirms.
      ASSERT_EQ(factory->CreateInstance(nullptr, kIDispatch, &raw), platform::kNoInterface);
    }
    // The lock outlives the factory that took it.
    EXPECT_EQ(factory->LockServer(true), platform::kOk);
  }
  EXPECT_EQ(module.CanUnloadNow(), platform::kFalse) << "the module is locked";
  {
    const ComPtr<IClassFactory> factory = ClassObject(platform::kDDDataModelClassId);
    EXPECT_EQ(factory->LockServer(false), platform::kOk);
    EXPECT_EQ(factory->LockServer(false), platform::kUnexpected) << "no lock is left to drop";
  }
  EXPECT_EQ(module.CanUnloadNow(), platform::kOk) << "a refused object must not linger";
  {
    const auto data_model = platform::CreateDDDataModel(module);
    EXPECT_EQ(module.CanUnloadNow(), platform::kFalse) << "an object is alive";
  }
  EXPECT_EQ(module.CanUnloadNow(), platform::kOk);
  // A picture taken from KernelInformation keeps the module from unloading even after the object
  // that made it is gone.
  host::PicturePtr icon;
  {
    const auto info = platform::CreateKernelInformation(module);
    icon = info->DeviceIcon();
  }
  EXPECT_EQ(module.CanUnloadNow(), platform::kFalse) << "a picture is alive";
  icon.reset();
  EXPECT_EQ(module.CanUnloadNow(), platform::kOk);
}

TEST(ComponentModule, ObjectKeepsItsModuleLoaded) {
  auto module = platform::Module::Load(ComponentModuleFile());
  const auto info = platform::CreateKernelInformation(*module);
  // Dropping the host's module handle does not unload the module while the object lives.
  module.reset();
  EXPECT_EQ(info->DeviceName(), "Tavorin / 40 / V1.06.0x");
}

// The data model through the module does exactly what it does linked in: the host's objects
// cross the module's boundary as they are.
TEST(ComponentModule, DataModelMatchesTheLinkedComponent) {
  // Runs a reference host over a component with its journal on, registers and computes every
  // variable, and returns the journal's lines.
  const auto journal_of = [](host::IDDDataModel& component) {
    refhost::Model model(component);
    model.journal().Enable();
    model.RegisterAll();
    model.ComputeAll();
    return model.journal().Lines();
  };
  frame::DDDataModel linked;
  const auto loaded = platform::CreateDDDataModel(*ComponentModule());
  const auto expected = journal_of(linked);
  const auto actual = journal_of(*loaded);
  ASSERT_FALSE(expected.empty());
  // Sizes are compared first, so a difference in length shows plainly before the whole comparison.
  EXPECT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected);
}

}  // namespace
