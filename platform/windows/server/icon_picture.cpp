/*
 * Loads an icon group from the module's resources and, from its first image, builds both an OLE
 * picture and a one-image icon file in memory. ResourceBytes finds and locks a resource of the
 * module, the packed structs give the byte layout of the group directory and of an icon file's
 * directory, and Append writes such a struct byte for byte. IconPicture::Load returns null when
 * either resource is missing or too short, or when the platform cannot make the icon or the
 * picture.
 */
#include "platform/windows/server/icon_picture.h"

#include <olectl.h>

#include <cstring>

namespace platform::windows {
namespace {

// The platform's icon group resource: a directory of the images, each kept as an icon resource
// of its own.
#pragma pack(push, 2)
struct GroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
// Packed to 2, GroupEntry is 14 bytes and ends in the id of the image resource; FileEntry is 16
// bytes with the same leading fields but ends in the image's offset in the file instead.
struct GroupEntry {
  BYTE width;
  BYTE height;
  BYTE color_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes_in_resource;
  WORD id;
};
struct FileEntry {
  BYTE width;
  BYTE height;
  BYTE color_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes_in_resource;
  DWORD image_offset;
};
#pragma pack(pop)

std::span<const std::uint8_t> ResourceBytes(LPCWSTR type, LPCWSTR name) {
  HRSRC found = FindResourceW(ModuleHandle(), name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(ModuleHandle(), found);
  if (loaded == nullptr) return {};
  // The locked data stays valid while the module is loaded, so the span needs no release; a failed
  // lookup gives an empty span.
  const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
  return {data, SizeofResource(ModuleHandle(), found)};
}

template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

}  // namespace

std::shared_ptr<IconPicture> IconPicture::Load(std::uint16_t icon_group) {
  const auto group = ResourceBytes(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(icon_group));
  // The group must hold its 6-byte header and at least one 14-byte entry, 20 bytes in all; only
  // that first entry is used.
  if (group.size() < sizeof(GroupHeader) + sizeof(GroupEntry)) return nullptr;
  GroupEntry entry;
  std::memcpy(&entry, group.data() + sizeof(GroupHeader), sizeof entry);
  const auto image = ResourceBytes(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry.id));
  if (image.empty()) return nullptr;

  // The first image as an icon file, as the portable module hands it out.
  std::vector<std::uint8_t> icon_file;
  Append(icon_file, GroupHeader{0, 1, 1});
  // The image follows straight after the single directory entry, at offset 6 + 16 = 22.
  Append(icon_file,
         FileEntry{entry.width, entry.height, entry.color_count, 0, entry.planes, entry.bit_count,
                   static_cast<DWORD>(image.size()), sizeof(GroupHeader) + sizeof(FileEntry)});
  icon_file.insert(icon_file.end(), image.begin(), image.end());

  // In an icon directory a size byte of 0 stands for 256 pixels, so an entry with width 0 is
  // loaded at 256.
  const int width = entry.width == 0 ? 256 : entry.width;
  const int height = entry.height == 0 ? 256 : entry.height;
  HICON icon =
      CreateIconFromResourceEx(const_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                               TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
  if (icon == nullptr) return nullptr;
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_ICON;
  description.icon.hicon = icon;
  ComRef<IPictureDisp> picture;
  // With ownership handed over (TRUE) the picture destroys the icon once it is released, so the
  // handle is destroyed here only when creation fails.
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                                      reinterpret_cast<void**>(picture.Receive())))) {
    DestroyIcon(icon);
    return nullptr;
  }
  return std::make_shared<IconPicture>(std::move(picture), std::move(icon_file), width, height,
                                       entry.bit_count);
}

}  // namespace platform::windows
