// The stand-in registry: keys and values, its file, and the component's registration in it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/classes_root.h"
#include "platform/component_classes.h"
#include "platform/platform_error.h"
#include "platform/registry.h"
#include "platform/registry_file.h"
#include "platform/server_registration.h"
#include "support/component_module.h"

namespace platform {

// Failures show the registry as its file would.
void PrintTo(const Registry& registry, std::ostream* out) {
  *out << FormatRegistry(registry);
}

}  // namespace platform

namespace {

using platform::Registry;
using namespace std::string_literals;
using testing_support::ComponentModule;
using testing_support::ComponentModuleFile;
using testing_support::TemporaryFolder;

// Setting a value on a three-level path creates both parent keys. GetValue without a name reads
// the unnamed default value, which this key does not have.
TEST(Registry, CreatesTheKeysAboveAValue) {
  Registry registry;
  ASSERT_EQ(registry.SetValue("CLSID\\{X}\\InprocServer32", "ThreadingModel", "Apartment"),
            platform::kOk);
  EXPECT_TRUE(registry.HasKey("CLSID"));
  EXPECT_TRUE(registry.HasKey("CLSID\\{X}"));
  EXPECT_EQ(registry.GetValue("CLSID\\{X}\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(registry.GetValue("CLSID\\{X}\\InprocServer32"), std::nullopt) << "no default value";
}

// Both key paths and value names match without regard to case. The second SetValue therefore
// overwrites the first value instead of adding one. keys() counts the parent "CLSID" as well as
// "CLSID\{abc}", which gives two.
TEST(Registry, NamesCompareWithoutCase) {
  Registry registry;
  registry.SetValue("CLSID\\{abc}", "Name", "first");
  registry.SetValue("clsid\\{ABC}", "NAME", "second");
  EXPECT_EQ(registry.keys().size(), 2u);
  EXPECT_EQ(registry.GetValue("Clsid\\{Abc}", "name"), "second");
}

// DeleteKeyIfEmpty reports kOk even when it leaves the key in place because the key still holds a
// value or a subkey. Deleting a key never removes its parent, which is why "A" survives. Missing
// keys and values are not errors for either delete.
TEST(Registry, DeletesOnlyEmptyKeys) {
  Registry registry;
  registry.SetValue("A\\B\\C", "", "c");
  registry.SetValue("A\\B", "v", "b");
  EXPECT_EQ(registry.DeleteKeyIfEmpty("A\\B"), platform::kOk);
  EXPECT_TRUE(registry.HasKey("A\\B")) << "it holds a value and a key";
  registry.DeleteValue("A\\B", "v");
  registry.DeleteKeyIfEmpty("A\\B");
  EXPECT_TRUE(registry.HasKey("A\\B")) << "it holds a key";
  registry.DeleteValue("A\\B\\C", "");
  registry.DeleteKeyIfEmpty("A\\B\\C");
  registry.DeleteKeyIfEmpty("A\\B");
  EXPECT_FALSE(registry.HasKey("A\\B"));
  EXPECT_TRUE(registry.HasKey("A"));
  EXPECT_EQ(registry.DeleteKeyIfEmpty("Nowhere\\At\\All"), platform::kOk);
  EXPECT_EQ(registry.DeleteValue("Nowhere", "x"), platform::kOk);
}

// Each key path here is refused: it is empty, has a leading or trailing separator, has an empty
// segment, or holds a control byte (a newline or 0x7F). Both calls refuse it and leave the
// registry without a single key.
TEST(Registry, RefusesMalformedNames) {
  for (const char* key : {"", "\\A", "A\\", "A\\\\B", "A\nB", "A\x7F"}) {
    Registry registry;
    EXPECT_EQ(registry.SetValue(key, "", "x"), platform::kInvalidArgument) << key;
    EXPECT_EQ(registry.DeleteKeyIfEmpty(key), platform::kInvalidArgument) << key;
    EXPECT_TRUE(registry.keys().empty());
  }
  Registry registry;
  // Value names follow the same rule against line breaks, but data is unrestricted. The "s" suffix
  // keeps the embedded NUL, so the full string reaches SetValue.
  EXPECT_EQ(registry.SetValue("A", "line\nbreak", "x"), platform::kInvalidArgument);
  EXPECT_EQ(registry.SetValue("A", "", "any\0data\n\"\\"s), platform::kOk)
      << "data may hold any byte";
}

// Builds a registry whose entries stress the text format: quotes and backslashes in data, control
// bytes, non-ASCII UTF-8, empty data, a name holding quotes and '=', brackets in a key, and a key
// with no values.
Registry AwkwardRegistry() {
  Registry registry;
  registry.SetValue("CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\\InprocServer32", "",
                    "/a folder/with \"quotes\"/and\\backslashes/ZAVQLT_R11530501.so");
  registry.SetValue("CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\\InprocServer32",
                    "ThreadingModel", "Apartment");
  // The "s" suffix keeps the NUL and the bytes after it in the data instead of ending the literal
  // there.
  registry.SetValue("Texts", "control", "tab\tnew\nline\r\0nul\x7F"s);
  registry.SetValue("Texts", "non-ASCII", "Zähler µs ✓");
  registry.SetValue("Texts", "empty", "");
  registry.SetValue("Texts", "\"quoted\" = name", "=");
  registry.SetValue("Keys\\[bracketed]", "", "]");
  registry.CreateKey("Bare\\Key");
  return registry;
}

TEST(RegistryFile, TextRoundTripsEveryValue) {
  const Registry registry = AwkwardRegistry();
  const std::string text = platform::FormatRegistry(registry);
  // rfind with position 0 returns 0 only when the text starts with the header line, so this is a
  // starts-with test.
  EXPECT_EQ(text.rfind("DDC-REGISTRY 1\n", 0), 0u);
  EXPECT_EQ(platform::ParseRegistry(text), registry);
  EXPECT_TRUE(platform::ParseRegistry(text).HasKey("Bare\\Key")) << "keys without values stay";
  // Every control character is escaped, so each entry stays on its line.
  for (const char c : text) {
    // Every byte except the newline must be at least 0x20. DEL (0x7F) and the UTF-8 bytes of the
    // non-ASCII value also pass this check, because they are compared as unsigned.
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
  }
}

TEST(RegistryFile, AcceptsBlankLinesAndWindowsLineEnds) {
  // The parser accepts CRLF line ends and blank lines between entries. "@" names the default value
  // that GetValue reads without a name.
  const Registry registry =
      platform::ParseRegistry("DDC-REGISTRY 1\r\n\r\n[A\\B]\r\n@=\"x\"\r\n\n\"n\"=\"y\"\n");
  EXPECT_EQ(registry.GetValue("A\\B"), "x");
  EXPECT_EQ(registry.GetValue("A\\B", "n"), "y");
}

struct MalformedCase {
  const char* what;
  const char* text;
  const char* line;  // the start of the message
};

// gtest prints a parameter through PrintTo, so a failing case shows its short description instead
// of raw text with control bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) {
  *out << c.what;
}

class MalformedRegistry : public ::testing::TestWithParam<MalformedCase> {};

// FAIL() reports the failure and returns from the test body. It is only reached if the text was
// accepted.
TEST_P(MalformedRegistry, IsAClearError) {
  try {
    platform::ParseRegistry(GetParam().text);
    FAIL() << "accepted";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(GetParam().line, 0), 0u) << error.what();
    EXPECT_EQ(error.result(), platform::kInvalidArgument);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RegistryFaults, MalformedRegistry,
    ::testing::Values(
        MalformedCase{"empty", "", "registry line 1:"},
        MalformedCase{"other_header", "REGEDIT4\n", "registry line 1:"},
        MalformedCase{"value_before_key", "DDC-REGISTRY 1\n@=\"x\"\n", "registry line 2:"},
        MalformedCase{"unclosed_key", "DDC-REGISTRY 1\n[A\n", "registry line 2:"},
        MalformedCase{"bad_key_path", "DDC-REGISTRY 1\n[A\\\\B]\n", "registry line 2:"},
        MalformedCase{"empty_key", "DDC-REGISTRY 1\n[]\n", "registry line 2:"},
        MalformedCase{"key_twice", "DDC-REGISTRY 1\n[A]\n[B]\n[a]\n", "registry line 4:"},
        MalformedCase{"value_twice", "DDC-REGISTRY 1\n[A]\n\"n\"=\"1\"\n\"N\"=\"2\"\n",
                      "registry line 4:"},
        MalformedCase{"no_equals", "DDC-REGISTRY 1\n[A]\n@\"x\"\n", "registry line 3:"},
        MalformedCase{"unquoted_data", "DDC-REGISTRY 1\n[A]\n@=x\n", "registry line 3:"},
        MalformedCase{"unterminated", "DDC-REGISTRY 1\n[A]\n@=\"x\n", "registry line 3:"},
        MalformedCase{"escape_at_end", "DDC-REGISTRY 1\n[A]\n@=\"x\\", "registry line 3:"},
        MalformedCase{"unknown_escape", "DDC-REGISTRY 1\n[A]\n@=\"\\n\"\n", "registry line 3:"},
        MalformedCase{"short_hex", "DDC-REGISTRY 1\n[A]\n@=\"\\x4\"\n", "registry line 3:"},
        MalformedCase{"trailing_text", "DDC-REGISTRY 1\n[A]\n@=\"x\" ;\n", "registry line 3:"},
        MalformedCase{"control_in_name", "DDC-REGISTRY 1\n[A]\n\"\\x01\"=\"x\"\n",
                      "registry line 3:"},
        MalformedCase{"stray_line", "DDC-REGISTRY 1\n[A]\nx=\"y\"\n", "registry line 3:"}));

// Whatever a damaged file holds, reading it either succeeds or reports a fault; it never reads
// out of bounds (the test build checks that) or crashes.
TEST(RegistryFile, DamagedTextsNeverCrash) {
  // Starts from the formatted awkward registry, so every damaged candidate is close to valid text.
  const std::string text = platform::FormatRegistry(AwkwardRegistry());
  const std::string inserts[] = {"\"", "\\", "\n", "]", "\\x"};
  std::size_t rejected = 0;
  const auto parse = [&](const std::string& candidate) {
    try {
      platform::ParseRegistry(candidate);
    } catch (const platform::PlatformError&) {
      ++rejected;
    }
  };
  // At each position the text is cut there, one byte is dropped, and each of five fragments is
  // inserted. That makes 7 parses per byte of text.
  for (std::size_t at = 0; at < text.size(); ++at) {
    parse(text.substr(0, at));
    parse(text.substr(0, at) + text.substr(at + 1));
    for (const std::string& insert : inserts) parse(text.substr(0, at) + insert + text.substr(at));
  }
  // At least as many candidates as the text has bytes must be refused. The empty prefix at
  // position 0 is one of them.
  EXPECT_GT(rejected, text.size());
}

// A file that does not exist loads as an empty registry instead of failing.
TEST(RegistryFile, SavesWholeAndLoadsBack) {
  TemporaryFolder folder;
  const auto file = folder.path() / "registry.txt";
  EXPECT_TRUE(platform::LoadRegistryFile(file).keys().empty()) << "a missing file is empty";
  platform::SaveRegistryFile(AwkwardRegistry(), file);
  EXPECT_EQ(platform::LoadRegistryFile(file), AwkwardRegistry());
  Registry smaller;
  smaller.SetValue("Only", "", "this");
  // Saving the smaller registry over the larger one must leave no bytes of the old content behind.
  platform::SaveRegistryFile(smaller, file);
  EXPECT_EQ(platform::LoadRegistryFile(file), smaller);
  // Nothing but the file itself is left behind.
  std::vector<std::filesystem::path> files;
  // The folder listing must hold only the registry file, so saving leaves no other file in the
  // folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    files.push_back(entry.path());
  }
  EXPECT_EQ(files, std::vector<std::filesystem::path>{file});
}

TEST(RegistryFile, ReportsWhatItCannotReadOrWrite) {
  TemporaryFolder folder;
  // Saving into a missing folder throws and creates nothing, which the emptiness check on the next
  // line confirms.
  EXPECT_THROW(platform::SaveRegistryFile(Registry{}, folder.path() / "missing" / "registry.txt"),
               platform::PlatformError);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  const auto file = folder.path() / "registry.txt";
  std::ofstream(file) << "DDC-REGISTRY 1\n[A]\nbroken\n";
  try {
    platform::LoadRegistryFile(file);
    FAIL() << "accepted";
  } catch (const platform::PlatformError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string() + ": registry line 3:"),
              std::string::npos)
        << error.what();
  }
  EXPECT_THROW(platform::LoadRegistryFile(folder.path()), platform::PlatformError)
      << "a folder is no registry file";
}

TEST(RegistryFile, ReadsOnlyARegularFileOfBoundedSize) {
  TemporaryFolder folder;
  const auto file = folder.path() / "registry.txt";
  // A well-formed registry (blank lines are allowed) one byte past the limit.
  std::ofstream(file) << "DDC-REGISTRY 1\n"
                      << std::string(platform::kMaxRegistryFileBytes + 1 - 15, '\n');
  // The oversized file and /dev/zero, which is not a regular file, must both be refused. Each
  // error message must name its path.
  for (const std::filesystem::path& refused : {file, std::filesystem::path("/dev/zero")}) {
    try {
      platform::LoadRegistryFile(refused);
      ADD_FAILURE() << refused << " accepted";
    } catch (const platform::PlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(refused.string() + ": "), std::string::npos)
          << error.what();
    }
  }
  // Truncating to exactly the limit leaves the header and blank lines only. The limit itself is
  // accepted and gives no keys.
  std::filesystem::resize_file(file, platform::kMaxRegistryFileBytes);
  EXPECT_TRUE(platform::LoadRegistryFile(file).keys().empty());
}

// Entries that were there before the component came, some under its own keys' parents.
Registry ForeignEntries() {
  Registry registry;
  registry.SetValue("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32", "",
                    "/other/server.so");
  registry.SetValue("Interface\\{00000000-0000-0000-0000-000000000002}", "", "IOther");
  registry.SetValue("TypeLib\\{00000000-0000-0000-0000-000000000003}\\1.0", "", "OtherLib");
  registry.SetValue("Other.Program", "", "Other.Program");
  registry.CreateKey("CLSID\\{00000000-0000-0000-0000-000000000004}");
  return registry;
}

TEST(ComponentRegistration, RoundTripsThroughTheHostsFile) {
  TemporaryFolder folder;
  const auto file = folder.path() / "classes.reg";
  platform::SaveRegistryFile(ForeignEntries(), file);

  // Registration loads the file, adds the module's entries and saves the file again, keeping the
  // foreign entries.
  platform::RegisterModule(ComponentModuleFile(), file);
  const Registry registered = platform::LoadRegistryFile(file);
  struct Expected {
    const char* prog_id;
    platform::Guid class_id;
  };
  for (const Expected& expected :
       {Expected{"ZAVQLT_R11530501.KernelInformation", platform::kKernelInformationClassId},
        Expected{"ZAVQLT_R11530501.DDDataModel", platform::kDDDataModelClassId}}) {
    // FindServer follows a program id to its class id and then to the class key, which gives the
    // module file and the threading model.
    const auto location = platform::FindServer(registered, expected.prog_id);
    ASSERT_TRUE(location) << expected.prog_id;
    EXPECT_EQ(location->class_id, expected.class_id);
    EXPECT_EQ(location->module_file, ComponentModuleFile());
    EXPECT_EQ(location->threading_model, "Apartment");
  }
  const std::string library = "TypeLib\\{ABBFF3D6-6347-457B-81D4-251B01E9F85E}\\1.0";
  // The library key holds the library name. Its "409\win32" value holds the module path, and
  // HELPDIR holds the module's folder.
  EXPECT_EQ(registered.GetValue(library), "ZAVQLT_R11530501");
  EXPECT_EQ(registered.GetValue(library + "\\409\\win32"), ComponentModuleFile().string());
  EXPECT_EQ(registered.GetValue(library + "\\HELPDIR"),
            ComponentModuleFile().parent_path().string());
  for (const char* iid :
       {"{490E25E9-BDF8-42A4-8939-2DE864467A4E}", "{5C29988D-F32B-453B-AD6C-46962F2D4449}"}) {
    // Each of the component's own interfaces links back to the type library's id.
    EXPECT_EQ(registered.GetValue("Interface\\" + std::string(iid) + "\\TypeLib"),
              "{ABBFF3D6-6347-457B-81D4-251B01E9F85E}");
  }
  EXPECT_FALSE(registered.HasKey("Interface\\{4D50156D-83C6-443F-9E64-EA9E2CF0CB36}"))
      << "the host's interfaces are the host library's to register";

  // A host finds the component by its program id and creates it from what it found.
  const auto location = platform::FindServerInFile(file, "ZAVQLT_R11530501.KernelInformation");
  ASSERT_TRUE(location);
  // The found module file and class id are enough to load the module and create the object through
  // the named interface.
  const auto module = platform::Module::Load(location->module_file);
  const auto info =
      module->Create<host::IKernelInformation>(location->class_id, platform::kIKernelInformationId);
  EXPECT_EQ(info->DeviceName(), "Tavorin / 40 / V1.06.0x");

  // Registering again changes nothing.
  platform::RegisterModule(ComponentModuleFile(), file);
  // A second registration must produce exactly the same registry, so registering repeatedly is
  // harmless.
  EXPECT_EQ(platform::LoadRegistryFile(file), registered);

  platform::UnregisterModule(ComponentModuleFile(), file);
  EXPECT_FALSE(platform::FindServerInFile(file, "ZAVQLT_R11530501.KernelInformation"));
  const Registry unregistered = platform::LoadRegistryFile(file);
  EXPECT_FALSE(platform::FindServer(unregistered, "ZAVQLT_R11530501.KernelInformation"));
  EXPECT_FALSE(platform::FindServer(unregistered, "ZAVQLT_R11530501.DDDataModel"));
  // After unregistering, the registry must equal the foreign entries. The shared root keys stay
  // because the foreign entries still live under them.
  EXPECT_EQ(unregistered, ForeignEntries()) << platform::FormatRegistry(unregistered);
}

TEST(ComponentRegistration, KeepsWhatOthersPutUnderItsKeys) {
  Registry registry;
  const auto& module = *ComponentModule();
  {
    // While the scope lives, the module's RegisterServer and UnregisterServer write to this
    // registry. Outside any scope they fail, as NeedsARegistryFromTheHost shows.
    const platform::ClassesRootScope scope(registry);
    ASSERT_EQ(module.RegisterServer(), platform::kOk);
    registry.SetValue("CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\\Implemented Categories", "",
                      "added by someone else");
    ASSERT_EQ(module.UnregisterServer(), platform::kOk);
  }
  // The class key survives unregistering because it still holds another party's subkey. Only the
  // component's own entries under it are removed.
  EXPECT_EQ(
      registry.GetValue("CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\\Implemented Categories"),
      "added by someone else");
  EXPECT_FALSE(registry.HasKey("CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\\InprocServer32"));
  EXPECT_FALSE(registry.HasKey("ZAVQLT_R11530501.KernelInformation"));
  EXPECT_FALSE(registry.HasKey("TypeLib\\{ABBFF3D6-6347-457B-81D4-251B01E9F85E}"));
  // "TypeLib" stays even though this registry holds nothing else under it, so unregistering
  // removes only the keys below the shared roots.
  EXPECT_TRUE(registry.HasKey("TypeLib")) << "the shared keys stay";
}

// A registry that stops taking values after a number of them, as a full or locked one would.
class RefusingRegistry final : public platform::IRegistry {
 public:
  explicit RefusingRegistry(int accepted) : accepted_(accepted) {}
  platform::HResult SetValue(std::string_view key, std::string_view name,
                             std::string_view data) override {
    // Post-decrement: with accepted 0 the first call is refused, and with accepted 1 the second
    // call is. Every later call is refused too.
    if (accepted_-- <= 0) return platform::kAccessDenied;
    return inner.SetValue(key, name, data);
  }
  platform::HResult DeleteValue(std::string_view key, std::string_view name) override {
    return inner.DeleteValue(key, name);
  }
  platform::HResult DeleteKeyIfEmpty(std::string_view key) override {
    return inner.DeleteKeyIfEmpty(key);
  }
  Registry inner;

 private:
  int accepted_;
};

TEST(ComponentRegistration, RefusedHalfwayLeavesNoEntry) {
  const auto& module = *ComponentModule();
  // Each count makes registration fail at a different step, from the very first value to the last
  // one. Every one must end in kSelfRegClass.
  for (const int accepted : {0, 1, 10, 27}) {  // of 28 values
    RefusingRegistry registry(accepted);
    {
      const platform::ClassesRootScope scope(registry);
      EXPECT_EQ(module.RegisterServer(), platform::kSelfRegClass) << accepted;
    }
    // Only values are checked: keys created before the refusal may remain, but each must hold no
    // value, so no half-written entry is left.
    for (const auto& [key, values] : registry.inner.keys()) {
      EXPECT_TRUE(values.empty()) << accepted << ": " << key;
    }
    EXPECT_FALSE(platform::FindServer(registry.inner, "ZAVQLT_R11530501.DDDataModel"));
  }
}

TEST(ComponentRegistration, NeedsARegistryFromTheHost) {
  const auto& module = *ComponentModule();
  // No scope is active here, so the module has no registry to write to.
  EXPECT_EQ(DdcPlatformClassesRoot(), nullptr);
  EXPECT_EQ(module.RegisterServer(), platform::kSelfRegClass);
  EXPECT_EQ(module.UnregisterServer(), platform::kSelfRegClass);
}

TEST(ComponentRegistration, RefusedRegistrationLeavesTheFileAlone) {
  TemporaryFolder folder;
  const auto file = folder.path() / "classes.reg";
  std::ofstream(file) << "not a registry\n";
  // The existing file does not parse, so registration throws before writing anything.
  EXPECT_THROW(platform::RegisterModule(ComponentModuleFile(), file), platform::PlatformError);
  // The file's bytes must be unchanged.
  EXPECT_EQ(testing_support::FileBytes(file),
            (std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'g', 'i', 's', 't',
                                       'r', 'y', '\n'}));
}

// A lookup succeeds only when every link holds. The program id's CLSID value must parse as an
// identifier, that class must have an InprocServer32 key, and its default value must be non-empty.
TEST(ServerLookup, FollowsOnlyCompleteLinks) {
  Registry registry;
  registry.SetValue("Broken.Id\\CLSID", "", "not an identifier");
  registry.SetValue("Dangling.Id\\CLSID", "", "{00000000-0000-0000-0000-000000000009}");
  registry.SetValue("Empty.Id\\CLSID", "", "{00000000-0000-0000-0000-00000000000A}");
  registry.SetValue("CLSID\\{00000000-0000-0000-0000-00000000000A}\\InprocServer32", "", "");
  registry.SetValue("Good.Id\\CLSID", "", "{00000000-0000-0000-0000-00000000000b}");
  registry.SetValue("CLSID\\{00000000-0000-0000-0000-00000000000B}\\InprocServer32", "", "/x/y.so");
  // "Broken.Id" has no valid identifier, "Dangling.Id" points to no class, and "Empty.Id" has an
  // empty module path. "Missing.Id" does not exist, and "" and "A\\B" are not usable program ids.
  for (const char* prog_id : {"Broken.Id", "Dangling.Id", "Empty.Id", "Missing.Id", "", "A\\B"}) {
    EXPECT_FALSE(platform::FindServer(registry, prog_id)) << prog_id;
  }
  // "Good.Id" is stored with a lowercase 'b' while its class key uses 'B', and the lookup uses
  // "good.id", so both program id and class key are matched without regard to case.
  const auto found = platform::FindServer(registry, "good.id");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->module_file, "/x/y.so");
  // A class without a ThreadingModel value reports an empty threading model.
  EXPECT_EQ(found->threading_model, "");
}

}  // namespace
