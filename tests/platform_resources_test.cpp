// Identifiers and the resource formats of the stand-in, and the component module's resources as
// a host reads them from its file.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/elf_section.h"
#include "platform/guid.h"
#include "platform/icon_picture.h"
#include "platform/module_resources.h"
#include "platform/platform_error.h"
#include "platform/resource_section.h"
#include "platform/type_library.h"
#include "platform/version_info.h"
#include "support/component_module.h"

namespace {

using platform::Guid;
using testing_support::ComponentModuleFile;

TEST(Guid, ParsesTheRegistryFormAndWritesItBack) {
  // The parser accepts either case of hex digits.
  const std::optional<Guid> guid = platform::ParseGuid("{490e25e9-BDF8-42a4-8939-2DE864467A4E}");
  ASSERT_TRUE(guid);
  EXPECT_EQ(guid->data1, 0x490E25E9u);
  EXPECT_EQ(guid->data2, 0xBDF8u);
  EXPECT_EQ(guid->data3, 0x42A4u);
  EXPECT_EQ(guid->data4,
            (std::array<std::uint8_t, 8>{0x89, 0x39, 0x2D, 0xE8, 0x64, 0x46, 0x7A, 0x4E}));
  // ToString always writes uppercase inside braces.
  EXPECT_EQ(platform::ToString(*guid), "{490E25E9-BDF8-42A4-8939-2DE864467A4E}");
  // ToBytes writes data1, data2 and data3 least significant byte first, then data4 as it is. For
  // example, 0x490E25E9 becomes E9 25 0E 49, and 0xBDF8 becomes F8 BD.
  EXPECT_EQ(platform::ToBytes(*guid),
            (std::array<std::uint8_t, 16>{0xE9, 0x25, 0x0E, 0x49, 0xF8, 0xBD, 0xA4, 0x42, 0x89,
                                          0x39, 0x2D, 0xE8, 0x64, 0x46, 0x7A, 0x4E}));
}

TEST(Guid, RefusesAnythingElse) {
  // The refused forms are: empty text, no braces, a missing closing brace, a hyphen missing or
  // moved, a non-hex 'G', trailing text, a leading space, and a '+' sign.
  for (const char* text :
       {"", "490E25E9-BDF8-42A4-8939-2DE864467A4E", "{490E25E9-BDF8-42A4-8939-2DE864467A4E",
        "{490E25E9BDF8-42A4-8939-2DE864467A4E}", "{490E25E9-BDF8-42A4-89392-DE864467A4E}",
        "{490E25G9-BDF8-42A4-8939-2DE864467A4E}", "{490E25E9-BDF8-42A4-8939-2DE864467A4E}x",
        " {490E25E9-BDF8-42A4-8939-2DE864467A4E}", "{+90E25E9-BDF8-42A4-8939-2DE864467A4E}"}) {
    EXPECT_FALSE(platform::ParseGuid(text)) << text;
  }
}

platform::TypeLibrary SampleLibrary() {
  platform::TypeLibrary library;
  library.name = "Lib";
  library.id = platform::MakeGuid("{00000000-0000-0000-0000-000000000001}");
  library.major_version = 3;
  library.minor_version = 7;
  // The library's locale must survive the round trip together with its import, its two interfaces
  // and its class.
  library.locale = 0x407;
  library.imports = {{"Other", "other.tlb", platform::kIUnknownId, 0, 24}};
  library.interfaces = {{"_A", platform::kIClassFactoryId, "", true, true},
                        {"IB", platform::kIUnknownId, "Other", false, true}};
  library.classes = {{"A", platform::kIUnknownId, true, {"_A", "IB"}}};
  return library;
}

platform::VersionInfo SampleVersion() {
  platform::VersionInfo info;
  info.file_version = {1, 2, 3, 4};
  info.product_version = {5, 6, 7, 8};
  info.file_os = platform::kVersionOsWindows32;
  info.language = 0x409;
  info.strings = {{"A", "1"}, {"Empty", ""}};
  return info;
}

// Every prefix of an encoding is refused, and so is a byte too many.
template <typename Decode>
void ExpectOnlyTheWholeDecodes(const std::vector<std::uint8_t>& bytes, Decode decode) {
  // Every strict prefix from zero bytes up to one byte short must throw. This covers each point
  // where the decoder could run out of input.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + size);
    EXPECT_THROW(decode(prefix), platform::PlatformError) << size;
  }
  // One extra zero byte must also throw, so trailing data is refused and not ignored.
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_THROW(decode(longer), platform::PlatformError);
}

TEST(ResourceFormats, TypeLibraryRoundTrips) {
  const auto bytes = platform::EncodeTypeLibrary(SampleLibrary());
  EXPECT_EQ(platform::DecodeTypeLibrary(bytes), SampleLibrary());
  ExpectOnlyTheWholeDecodes(bytes, [](const auto& b) { return platform::DecodeTypeLibrary(b); });
}

TEST(ResourceFormats, VersionBlockRoundTrips) {
  const auto bytes = platform::EncodeVersionInfo(SampleVersion());
  EXPECT_EQ(platform::DecodeVersionInfo(bytes), SampleVersion());
  ExpectOnlyTheWholeDecodes(bytes, [](const auto& b) { return platform::DecodeVersionInfo(b); });
}

TEST(ResourceFormats, SectionRoundTripsAndFindsExactly) {
  const std::vector<platform::Resource> resources = {
      {"STRING", 1000, 0x409, {'V'}},
      {"STRING", 1000, 0x407, {'W'}},
      {"TYPELIB", 1, 0, {}},
  };
  // The decoded views point into `bytes`, so bytes must outlive them.
  const auto bytes = platform::EncodeResourceSection(resources);
  const auto views = platform::DecodeResourceSection(bytes);
  ASSERT_EQ(views.size(), 3u);
  // FindResource returns a pointer into views. It matches the type name with case, the id and the
  // language exactly, with no fallback to another language.
  EXPECT_EQ(platform::FindResource(views, "STRING", 1000, 0x407), &views[1]);
  // A resource with no data is kept and found, with a size of zero.
  EXPECT_EQ(platform::FindResource(views, "TYPELIB", 1, 0)->data.size(), 0u);
  EXPECT_EQ(platform::FindResource(views, "string", 1000, 0x409), nullptr);
  EXPECT_EQ(platform::FindResource(views, "STRING", 1001, 0x409), nullptr);
  EXPECT_EQ(platform::FindResource(views, "STRING", 1000, 0), nullptr);
  ExpectOnlyTheWholeDecodes(bytes,
                            [](const auto& b) { return platform::DecodeResourceSection(b); });
  // A count that promises more than the bytes hold is refused before anything is reserved.
  std::vector<std::uint8_t> huge = {'D', 'R', 'S', '1', 0xFF, 0xFF, 0xFF, 0xFF};
  // Decoding this text must throw.
  EXPECT_THROW(platform::DecodeResourceSection(huge), platform::PlatformError);
}

TEST(ModuleSections, RefuseWhatIsNoModule) {
  const auto image = testing_support::FileBytes(ComponentModuleFile());
  // The component module is an ELF image that holds a ".rsrc" section.
  EXPECT_FALSE(platform::FindModuleSection(image, ".rsrc").empty());
  EXPECT_THROW(platform::FindModuleSection(image, ".no_such_section"), platform::PlatformError);
  const std::vector<std::uint8_t> text = {'n', 'o', ' ', 'E', 'L', 'F'};
  EXPECT_THROW(platform::FindModuleSection(text, ".rsrc"), platform::PlatformError);
  // A module cut short anywhere in its headers or tables is refused, never read past its end.
  for (const std::size_t size : {std::size_t{4}, std::size_t{20}, std::size_t{63}, std::size_t{64},
                                 std::size_t{4096}, image.size() / 2, image.size() - 1}) {
    const std::vector<std::uint8_t> cut(image.begin(), image.begin() + size);
    EXPECT_THROW(platform::FindModuleSection(cut, ".rsrc"), platform::PlatformError) << size;
  }
  // Reading resources from a file that does not exist throws instead of returning empty resources.
  EXPECT_THROW(platform::ModuleResources::Read("/nonexistent/module.so"), platform::PlatformError);
}

TEST(IconPicture, RefusesDamagedIcons) {
  const auto icon = testing_support::SourceFile("platform/server/icons/manufacturer.ico");
  // Unlike the decoders above, FromIconFile reports damage by returning nullptr instead of
  // throwing.
  ASSERT_NE(platform::IconPicture::FromIconFile(icon), nullptr);
  // Sizes step by one below 64 bytes and by 97 after that (64, 161, 258, ...). Each truncated icon
  // must be refused.
  for (std::size_t size = 0; size < icon.size(); size += (size < 64 ? 1 : 97)) {
    EXPECT_EQ(platform::IconPicture::FromIconFile(std::span(icon).first(size)), nullptr) << size;
  }
  auto wrong_type = icon;
  wrong_type[2] = 2;  // a cursor file
  EXPECT_EQ(platform::IconPicture::FromIconFile(wrong_type), nullptr);
  auto far_image = icon;
  far_image[18] = 0xFF;  // the image's offset points past the end
  EXPECT_EQ(platform::IconPicture::FromIconFile(far_image), nullptr);
}

// The component's resources, read from the module file without loading it.
class ComponentResources : public ::testing::Test {
 protected:
  // The module file is read once for the whole suite, and TearDownTestSuite releases it.
  static void SetUpTestSuite() {
    read = std::make_unique<platform::ModuleResources>(
        platform::ModuleResources::Read(ComponentModuleFile()));
  }
  static void TearDownTestSuite() { read.reset(); }

  static inline std::unique_ptr<platform::ModuleResources> read;
  // The reference is bound when each test's fixture is constructed, which happens after
  // SetUpTestSuite has filled `read`.
  const platform::ModuleResources& resources = *read;
};

TEST_F(ComponentResources, TypeLibraryIdentity) {
  const auto library = resources.TypeLib();
  ASSERT_TRUE(library);
  EXPECT_EQ(library->name, "ZAVQLT_R11530501");
  EXPECT_EQ(platform::ToString(library->id), "{ABBFF3D6-6347-457B-81D4-251B01E9F85E}");
  EXPECT_EQ(library->major_version, 1);
  EXPECT_EQ(library->minor_version, 0);
  EXPECT_EQ(library->locale, 0x409u);
  // Imports are compared by position, so their order in the library matters.
  ASSERT_EQ(library->imports.size(), 2u);
  EXPECT_EQ(library->imports[1].name, "ZAVHartComps");
  EXPECT_EQ(platform::ToString(library->imports[1].id), "{5E86A626-92F9-11D4-80F3-00E0291221F9}");
  EXPECT_EQ(library->imports[1].major_version, 0);
  EXPECT_EQ(library->imports[1].minor_version, 24);
  EXPECT_EQ(library->imports[0].name, "stdole");
  EXPECT_EQ(library->imports[0].major_version, 2);

  std::vector<std::string> interfaces;
  for (const auto& described : library->interfaces) {
    // An interface defined in this library has an empty defined_in, which leaves the double space
    // in the first two expected strings.
    interfaces.push_back(described.name + " " + platform::ToString(described.id) + " " +
                         described.defined_in + (described.hidden ? " hidden" : "") +
                         (described.dual ? " dual" : ""));
  }
  EXPECT_EQ(interfaces,
            (std::vector<std::string>{
                "_KernelInformation {490E25E9-BDF8-42A4-8939-2DE864467A4E}  hidden dual",
                "_DDDataModel {5C29988D-F32B-453B-AD6C-46962F2D4449}  hidden dual",
                "IKernelInformation {4D50156D-83C6-443F-9E64-EA9E2CF0CB36} ZAVHartComps dual",
                "IDDDataModel {A2BFC9E3-753C-4753-9783-141CAB744611} ZAVHartComps dual"}));
  ASSERT_EQ(library->classes.size(), 2u);
  EXPECT_EQ(library->classes[0].name, "KernelInformation");
  EXPECT_EQ(platform::ToString(library->classes[0].id), "{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}");
  EXPECT_EQ(library->classes[0].interfaces,
            (std::vector<std::string>{"_KernelInformation", "IKernelInformation"}));
  EXPECT_EQ(library->classes[1].name, "DDDataModel");
  EXPECT_EQ(platform::ToString(library->classes[1].id), "{27F63532-198F-4452-9ABF-B15D5682E9AF}");
  EXPECT_EQ(library->classes[1].interfaces,
            (std::vector<std::string>{"_DDDataModel", "IDDDataModel"}));
}

TEST_F(ComponentResources, InterfaceIdentifiersAreTwentyBytes) {
  const auto bytes = [&](std::string_view type) {
    // A missing resource gives an empty vector, so the comparison fails with a visible difference
    // instead of a crash.
    const auto data = resources.Find(type, 1, platform::kLanguageNeutral);
    return data ? std::vector<std::uint8_t>(data->begin(), data->end())
                : std::vector<std::uint8_t>{};
  };
  // After the first four bytes comes the identifier in the byte order ToBytes uses: E9 25 0E 49
  // matches the Guid test above.
  EXPECT_EQ(
      bytes("_IID_KERNELINFORMATION"),
      (std::vector<std::uint8_t>{0x10, 0x00, 0x00, 0x00, 0xE9, 0x25, 0x0E, 0x49, 0xF8, 0xBD,
                                 0xA4, 0x42, 0x89, 0x39, 0x2D, 0xE8, 0x64, 0x46, 0x7A, 0x4E}));
  EXPECT_EQ(
      bytes("_IID_DDDATAMODEL"),
      (std::vector<std::uint8_t>{0x10, 0x00, 0x00, 0x00, 0x8D, 0x98, 0x29, 0x5C, 0x2B, 0xF3,
                                 0x3B, 0x45, 0xAD, 0x6C, 0x46, 0x96, 0x2F, 0x2D, 0x44, 0x49}));
}

TEST_F(ComponentResources, IconGroupsAreTheIconFiles) {
  struct IconCase {
    std::uint16_t group;
    std::int32_t size;
    const char* file;
  };
  for (const IconCase& c : {IconCase{100, 32, "platform/server/icons/manufacturer.ico"},
                            IconCase{101, 48, "platform/server/icons/device.ico"}}) {
    // The icon group is rebuilt as the original icon file, byte for byte.
    const auto icon = resources.IconGroup(c.group, 0x409);
    ASSERT_TRUE(icon) << c.group;
    EXPECT_EQ(std::vector<std::uint8_t>(icon->begin(), icon->end()),
              testing_support::SourceFile(c.file));
    const auto picture = platform::IconPicture::FromIconFile(*icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.size);
    EXPECT_EQ(picture->Height(), c.size);
    EXPECT_EQ(picture->BitsPerPixel(), 24);
    // The groups exist only under language 0x409. Asking for the neutral language finds nothing
    // because there is no fallback.
    EXPECT_FALSE(resources.IconGroup(c.group, platform::kLanguageNeutral)) << "0x409 only";
  }
}

TEST_F(ComponentResources, MakersName) {
  // Only string id 1000 exists, so its neighbours 999 and 1001 are absent.
  EXPECT_EQ(resources.String(1000, 0x409), "VARNHOLT");
  EXPECT_EQ(resources.String(1001, 0x409), std::nullopt);
  EXPECT_EQ(resources.String(999, 0x409), std::nullopt);
}

TEST_F(ComponentResources, VersionBlock) {
  const auto version = resources.Version(0x409);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->file_version, (std::array<std::uint16_t, 4>{1, 4, 188, 39}));
  EXPECT_EQ(version->product_version, (std::array<std::uint16_t, 4>{1, 4, 0, 188}));
  EXPECT_EQ(version->file_flags, 0u);
  EXPECT_EQ(version->file_os, platform::kVersionOsWindows32);
  EXPECT_EQ(version->file_type, platform::kVersionFileTypeDll);
  EXPECT_EQ(version->language, 0x0409);
  EXPECT_EQ(version->code_page, 0x04B0);
  // Version strings are compared as an ordered list, so they must keep the order of the block. An
  // empty value such as "OLESelfRegister" is kept as an entry.
  EXPECT_EQ(version->strings, (std::vector<std::pair<std::string, std::string>>{
                                  {"CompanyName", "Varnholt"},
                                  {"ProductName", "Tavorin / 40 / V1.06.0x"},
                                  {"FileVersion", "1.04.0188"},
                                  {"ProductVersion", "1.4.188.39"},
                                  {"InternalName", "ZAVQLT_R11530501"},
                                  {"OriginalFilename", "ZAVQLT_R11530501.dll"},
                                  {"OLESelfRegister", ""},
                              }));
}

}  // namespace
