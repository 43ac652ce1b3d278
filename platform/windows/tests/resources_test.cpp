// The DLL's resources as the platform reads them: the version block through the version API,
// the type library, the two identifier resources, the maker's string and the icon groups.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/windows/com/com_text.h"
#include "platform/windows/tests/windows_test_support.h"

namespace platform::windows::testing {
namespace {

// Asks for the version block's size, then reads it; an empty vector means either step failed,
// which every caller asserts against. The size is checked first so a zero-sized buffer is never
// passed to the read.
std::vector<BYTE> VersionBlock() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(ComponentDll().c_str(), &ignored);
  std::vector<BYTE> block(size);
  if (size == 0 || !GetFileVersionInfoW(ComponentDll().c_str(), 0, size, block.data())) {
    block.clear();
  }
  return block;
}

TEST(VersionResource, FixedPart) {
  std::vector<BYTE> block = VersionBlock();
  ASSERT_FALSE(block.empty());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root path yields the fixed part, whose length must be exactly one VS_FIXEDFILEINFO.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  // The signature constant every valid fixed version part carries.
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 4u);
  EXPECT_EQ(fixed->dwFileVersionLS, (188u << 16) | 39u);
  EXPECT_EQ(fixed->dwProductVersionMS, (1u << 16) | 4u);
  EXPECT_EQ(fixed->dwProductVersionLS, (0u << 16) | 188u);
  // 0x3F selects every defined flag, and none of them is set.
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

// The translation list must hold one entry, English (United States) with code page 0x04B0 (1200,
// UTF-16), which is also the 040904B0 block the strings are read from.
TEST(VersionResource, LanguageAndStrings) {
  std::vector<BYTE> block = VersionBlock();
  ASSERT_FALSE(block.empty());
  WORD* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  // Four bytes: one language word and one code-page word.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 0x04B0);
  const struct {
    const wchar_t* key;
    const wchar_t* value;
  } strings[] = {{L"CompanyName", L"Varnholt"},
                 {L"ProductName", L"Tavorin / 40 / V1.06.0x"},
                 {L"FileVersion", L"1.04.0188"},
                 {L"ProductVersion", L"1.4.188.39"},
                 {L"InternalName", L"ZAVQLT_R11530501"},
                 {L"OriginalFilename", L"ZAVQLT_R11530501.dll"},
                 {L"OLESelfRegister", L""}};
  // Every listed string must exist; OLESelfRegister must be present even though its text is empty.
  for (const auto& s : strings) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + s.key;
    wchar_t* value = nullptr;
    UINT characters = 0;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &characters))
        << Narrow(s.key);
    // A null result counts as empty, and the key is printed with any mismatch.
    EXPECT_EQ(Narrow(value != nullptr ? value : L""), Narrow(s.value)) << Narrow(s.key);
  }
}

// Loads the type library straight from the DLL without registering it, then checks its identity,
// the flags of its four interfaces and the order of each class's interfaces.
TEST(TypeLibrary, IdentityInterfacesAndClasses) {
  ComRef<ITypeLib> library;
  ASSERT_EQ(LoadTypeLibEx(ComponentDll().c_str(), REGKIND_NONE, library.Receive()), S_OK);
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, LIBID_ZAVQLT_R11530501);
  EXPECT_EQ(attributes->wMajorVerNum, 1);
  EXPECT_EQ(attributes->wMinorVerNum, 0);
  EXPECT_EQ(attributes->lcid, 0x409u);
  // The attributes belong to the library and are released through it.
  library->ReleaseTLibAttr(attributes);
  Bstr name;
  // Index -1 asks for the library's own name rather than that of one of its types.
  ASSERT_EQ(library->GetDocumentation(-1, name.Receive(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(name.Utf8(), "ZAVQLT_R11530501");

  const struct {
    const IID* id;
    WORD flags;
  } interfaces[] = {
      {&IID__KernelInformation, TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL},
      {&IID__DDDataModel, TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL},
      {&IID_IKernelInformation, TYPEFLAG_FDUAL},
      {&IID_IDDDataModel, TYPEFLAG_FDUAL},
  };
  for (const auto& i : interfaces) {
    ComRef<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(*i.id, info.Receive()), S_OK);
    TYPEATTR* type = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
    // Masking lets further flags pass: only the listed ones must be set.
    EXPECT_EQ(type->wTypeFlags & i.flags, i.flags);
    info->ReleaseTypeAttr(type);
  }

  // Each class: its default interface first, then the host interface.
  const struct {
    const CLSID* id;
    const IID* default_interface;
    const IID* host_interface;
  } classes[] = {{&CLSID_KernelInformation, &IID__KernelInformation, &IID_IKernelInformation},
                 {&CLSID_DDDataModel, &IID__DDDataModel, &IID_IDDDataModel}};
  for (const auto& c : classes) {
    ComRef<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(*c.id, info.Receive()), S_OK);
    const IID* expected[] = {c.default_interface, c.host_interface};
    // Index 0 must be the default interface and carry IMPLTYPEFLAG_FDEFAULT; index 1 is the host
    // interface and must not.
    for (UINT index = 0; index < 2; ++index) {
      HREFTYPE reference = 0;
      ASSERT_EQ(info->GetRefTypeOfImplType(index, &reference), S_OK);
      ComRef<ITypeInfo> implemented;
      ASSERT_EQ(info->GetRefTypeInfo(reference, implemented.Receive()), S_OK);
      TYPEATTR* type = nullptr;
      ASSERT_EQ(implemented->GetTypeAttr(&type), S_OK);
      EXPECT_EQ(type->guid, *expected[index]);
      implemented->ReleaseTypeAttr(type);
      INT flags = 0;
      ASSERT_EQ(info->GetImplTypeFlags(index, &flags), S_OK);
      EXPECT_EQ((flags & IMPLTYPEFLAG_FDEFAULT) != 0, index == 0);
    }
  }
}

// Copies one resource of exactly the given type, name and language, so callers own their bytes; a
// resource that is not found gives an empty vector. Language 0 is the neutral language.
std::vector<BYTE> Resource(const wchar_t* type, const wchar_t* name, WORD language) {
  HRSRC found = FindResourceExW(ComponentModule(), type, name, language);
  if (found == nullptr) return {};
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(ComponentModule(), found)));
  return std::vector<BYTE>(data, data + SizeofResource(ComponentModule(), found));
}

// Each identifier resource, its type named by a string, id 1 and neutral language, holds 20 bytes:
// a 4-byte length of 16 followed by the 16 bytes of the interface identifier.
TEST(Resources, InterfaceIdentifiersWithTheirLength) {
  const struct {
    const wchar_t* type;
    const IID* id;
  } cases[] = {{L"_IID_KERNELINFORMATION", &IID__KernelInformation},
               {L"_IID_DDDATAMODEL", &IID__DDDataModel}};
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes = Resource(c.type, MAKEINTRESOURCEW(1), 0);
    ASSERT_EQ(bytes.size(), 20u) << Narrow(c.type);
    std::uint32_t length = 0;
    // memcpy reads the length without assuming the resource data is aligned.
    std::memcpy(&length, bytes.data(), 4);
    EXPECT_EQ(length, 16u);
    EXPECT_EQ(std::memcmp(bytes.data() + 4, c.id, 16), 0);
  }
}

TEST(Resources, MakersNameAndIcons) {
  wchar_t text[32] = {};
  // LoadStringW returns the number of characters copied: 8 for string 1000, and 0 for 1001, which
  // does not exist.
  ASSERT_EQ(LoadStringW(ComponentModule(), 1000, text, 32), 8);
  EXPECT_EQ(Narrow(text), "VARNHOLT");
  EXPECT_EQ(LoadStringW(ComponentModule(), 1001, text, 32), 0);

  // Each icon group: one image of its size, 24 bits per pixel, in English (United States).
  const struct {
    WORD group;
    BYTE size;
  } icons[] = {{100, 32}, {101, 48}};
  for (const auto& icon : icons) {
    // Type 14 is RT_GROUP_ICON. A group holds a 6-byte header, whose bytes 4 and 5 count the
    // images, then 14 bytes per image, so 20 bytes means one image; in that entry width and height
    // sit at 6 and 7 and the bit count at 12 and 13, read little-endian.
    const std::vector<BYTE> group =
        Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(icon.group), 0x409);
    ASSERT_EQ(group.size(), 6u + 14u) << icon.group;
    EXPECT_EQ(group[4] | (group[5] << 8), 1);  // one image
    EXPECT_EQ(group[6], icon.size);
    EXPECT_EQ(group[7], icon.size);
    EXPECT_EQ(group[12] | (group[13] << 8), 24);
  }
}

}  // namespace
}  // namespace platform::windows::testing
