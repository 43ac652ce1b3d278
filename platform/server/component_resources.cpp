/*
 * Builds every resource the component module carries: the type library, the two default interface
 * identifiers, the caller's two icon files, the maker's name and a version block. The resource
 * compiler encodes this list into the module's section at build time. The module later finds its
 * icons there by type, group number and kResourceLanguage. The two icon groups share a type and
 * differ by number; each other resource has a type of its own.
 */
#include "platform/server/component_resources.h"

#include <string>

#include "frame/component_identity.h"
#include "platform/byte_codec.h"
#include "platform/server/component_library.h"
#include "platform/version_info.h"

namespace platform::server {
namespace {

namespace id = frame::identity;

// The version block's own values; the names in it are the component's identity.
constexpr std::array<std::uint16_t, 4> kFileVersion = {1, 4, 188, 39};
constexpr std::array<std::uint16_t, 4> kProductVersion = {1, 4, 0, 188};
constexpr std::string_view kFileVersionText = "1.04.0188";
constexpr std::string_view kProductVersionText = "1.4.188.39";
constexpr std::uint16_t kUnicodeCodePage = 0x04B0;
constexpr std::uint32_t kAllFileFlags = 0x3F;
// Every number here is 1, which does not clash because FindResource matches type, number and
// language together.
constexpr std::uint16_t kVersionResource = 1;
constexpr std::uint16_t kTypeLibraryResource = 1;
constexpr std::uint16_t kInterfaceIdResource = 1;

// The text's bytes alone, with no terminator and no length.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The identifier as the platform keeps it in a resource: its length, then its bytes.
std::vector<std::uint8_t> InterfaceIdResource(const Guid& interface_id) {
  // A 4-byte length of 16, then the identifier as ByteWriter::Id lays it out.
  ByteWriter out;
  out.U32(16);
  out.Id(interface_id);
  return out.Take();
}

VersionInfo ComponentVersion() {
  VersionInfo info;
  info.file_version = kFileVersion;
  info.product_version = kProductVersion;
  info.file_flags_mask = kAllFileFlags;
  info.file_flags = 0;
  info.file_os = kVersionOsWindows32;
  info.file_type = kVersionFileTypeDll;
  info.language = id::kResourceLanguage;
  info.code_page = kUnicodeCodePage;
  const auto entry = [](std::string_view key, std::string_view value) {
    return std::pair<std::string, std::string>(key, value);
  };
  info.strings = {
      entry("CompanyName", id::kManufacturerName),
      entry("ProductName", id::kDeviceName),
      entry("FileVersion", kFileVersionText),
      entry("ProductVersion", kProductVersionText),
      entry("InternalName", id::kLibraryName),
      entry("OriginalFilename", id::kServerName),
      entry("OLESelfRegister", ""),
  };
  return info;
}

}  // namespace

std::vector<Resource> ComponentResources(std::vector<std::uint8_t> manufacturer_icon,
                                         std::vector<std::uint8_t> device_icon) {
  std::vector<Resource> resources;
  const auto add = [&](std::string_view type, std::uint16_t number, std::uint16_t language,
                       std::vector<std::uint8_t> data) {
    resources.push_back({std::string(type), number, language, std::move(data)});
  };
  // The order here is kept by DecodeResourceSection, though lookups go by type, number and
  // language rather than by position.
  add(kTypeLibraryType, kTypeLibraryResource, kLanguageNeutral,
      EncodeTypeLibrary(ComponentTypeLibrary()));
  add(kKernelInformationIdType, kInterfaceIdResource, kLanguageNeutral,
      InterfaceIdResource(MakeGuid(id::kKernelInformationInterfaceId)));
  add(kDDDataModelIdType, kInterfaceIdResource, kLanguageNeutral,
      InterfaceIdResource(MakeGuid(id::kDDDataModelInterfaceId)));
  // The icon bytes go in unchanged; the resource compiler has already checked them with
  // IconPicture::FromIconFile.
  add(kIconGroupType, id::kManufacturerIconGroup, id::kResourceLanguage,
      std::move(manufacturer_icon));
  add(kIconGroupType, id::kDeviceIconGroup, id::kResourceLanguage, std::move(device_icon));
  add(kStringType, id::kMakerNameString, id::kResourceLanguage, Bytes(id::kMakerName));
  add(kVersionType, kVersionResource, id::kResourceLanguage, EncodeVersionInfo(ComponentVersion()));
  return resources;
}

}  // namespace platform::server
