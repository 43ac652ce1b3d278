// KernelInformation through COM, as a host sees it: every value through the interface's table of
// functions and through late binding, the icons as OLE pictures, and the module's folder.

#include <gtest/gtest.h>
#include <olectl.h>

#include <string>

#include "platform/windows/com/com_text.h"
#include "platform/windows/tests/windows_test_support.h"

namespace platform::windows::testing {
namespace {

// Each test gets its own object, created in-process from the program id the way a host creates it;
// a failed creation stops the test in SetUp, so test bodies can use information_ without checking
// it.
class KernelInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HRESULT result = E_FAIL;
    // CreateByProgramId maps the program id to a class id and then creates the object; result
    // receives the HRESULT of the last step run: the program-id lookup if it failed, otherwise the
    // creation.
    information_ = CreateByProgramId<IKernelInformation>(L"ZAVQLT_R11530501.KernelInformation",
                                                         IID_IKernelInformation, &result);
    ASSERT_EQ(result, S_OK);
  }

  // Calls any string getter through a pointer to member, so one helper serves every property. A
  // null BSTR, COM's usual empty string, becomes an empty wstring, and SysStringLen keeps the full
  // length rather than stopping at the first null. A failing getter is recorded with EXPECT, so a
  // table loop goes on to the next case.
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*)) {
    Bstr text;
    EXPECT_EQ((information_.get()->*get)(text.Receive()), S_OK);
    return text.get() != nullptr ? std::wstring(text.get(), SysStringLen(text.get()))
                                 : std::wstring();
  }

  ComRef<IKernelInformation> information_;
};

// Table-driven: each identity getter's text must match exactly, including the version's leading
// space; the empty help-file entry passes whether the getter returns null or a zero-length string,
// since Text maps both to empty.
TEST_F(KernelInformationTest, IdentityValues) {
  using K = IKernelInformation;
  const struct {
    HRESULT (STDMETHODCALLTYPE K::*get)(BSTR*);
    const wchar_t* expected;
  } cases[] = {
      {&K::get_ManufacturerName, L"Varnholt"},
      {&K::get_DeviceName, L"Tavorin / 40 / V1.06.0x"},
      {&K::get_DeviceDescription, L"Flow (Coriolis - Mass)"},
      {&K::get_ExternalHelpFile, L""},
      {&K::get_ServerName, L"ZAVQLT_R11530501.dll"},
      {&K::get_GetLocalVersion, L" 1.4.188.39"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.get), c.expected);
}

TEST_F(KernelInformationTest, ServerPathIsTheLoadedModulesFolder) {
  const std::wstring path = Text(&IKernelInformation::get_ServerPath);
  // Ordinal comparison with -1 lengths reads both strings to their terminators, and TRUE ignores
  // case, as Windows paths do; on failure the returned path is printed.
  EXPECT_EQ(CompareStringOrdinal(path.c_str(), -1, ComponentFolder().c_str(), -1, TRUE), CSTR_EQUAL)
      << Narrow(path);
  // ASSERT rather than EXPECT, because back() on an empty string is undefined.
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.back(), L'\\');
}

// Ids from -1 to 13, with gaps, must all succeed: unused and out-of-range ids give an empty text
// rather than an error, ids 4 and 5 give the same name, and no id has an extension entry.
TEST_F(KernelInformationTest, StandardMenuEntries) {
  const struct {
    LONG id;
    const wchar_t* name;
  } cases[] = {{-1, L""},
               {0, L""},
               {1, L"UPLOAD_MENU_DTM"},
               {2, L"menu_Print_Offline"},
               {3, L"menu_Print_Online"},
               {4, L"menuObserveTrend"},
               {5, L"menuObserveTrend"},
               {6, L"__ZAV__status_display"},
               {7, L""},
               {10, L""},
               {11, L"menu_Simulation"},
               {12, L"__ZAV__connection_menu"},
               {13, L""}};
  for (const auto& c : cases) {
    Bstr text;
    ASSERT_EQ(information_->get_StdMenuEntry(c.id, text.Receive()), S_OK);
    // A null BSTR counts as empty, and the id is printed so a failure names its case.
    EXPECT_EQ(Narrow(text.get() ? text.get() : L""), Narrow(c.name)) << c.id;
    Bstr extension;
    ASSERT_EQ(information_->get_ExtMenuEntry(c.id, extension.Receive()), S_OK);
    // SysStringLen returns 0 for a null BSTR too, so either empty form passes.
    EXPECT_EQ(SysStringLen(extension.get()), 0u);
  }
}

// The in/out strings must come back as the very same pointers: the call neither frees nor replaces
// the host's strings, and the null description stays null. The test frees the two strings itself
// afterwards, since they are still its own.
TEST_F(KernelInformationTest, ExtensionMenuDescriptionLeavesTheHostsTextsAlone) {
  BSTR application = SysAllocString(L"app");
  BSTR name = SysAllocString(L"name");
  BSTR description = nullptr;
  const BSTR before[] = {application, name, description};
  ASSERT_EQ(information_->GetExtMenuDescription(3, &application, &name, &description), S_OK);
  EXPECT_EQ(application, before[0]);
  EXPECT_EQ(name, before[1]);
  EXPECT_EQ(description, before[2]);
  SysFreeString(application);
  SysFreeString(name);
}

// Late binding through the host interface's IDispatch finds every member by name.
TEST_F(KernelInformationTest, LateBoundCallsReachTheSameValues) {
  // The expected values repeat those the table-of-functions tests check, so both ways into the
  // object must agree.
  const struct {
    const wchar_t* member;
    LONG argument;  // -1: none
    const wchar_t* expected;
  } cases[] = {{L"DeviceName", -1, L"Tavorin / 40 / V1.06.0x"},
               {L"GetLocalVersion", -1, L" 1.4.188.39"},
               {L"StdMenuEntry", 12, L"__ZAV__connection_menu"}};
  for (const auto& c : cases) {
    // The cast only fits the non-const parameter GetIDsOfNames declares.
    LPOLESTR name = const_cast<LPOLESTR>(c.member);
    DISPID id = 0;
    ASSERT_EQ(information_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK)
        << Narrow(c.member);
    // The argument is always built but attached to the call only when the case has one; VT_I4
    // matches the LONG the getter takes.
    VARIANT argument;
    VariantInit(&argument);
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = c.argument;
    // Value-initialized, so no named arguments and, unless set below, no arguments at all.
    DISPPARAMS parameters{};
    if (c.argument >= 0) {
      parameters.rgvarg = &argument;
      parameters.cArgs = 1;
    }
    VARIANT result;
    VariantInit(&result);
    // A property get into a result VARIANT; the two nulls decline exception details and the index
    // of a bad argument.
    ASSERT_EQ(information_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                   &parameters, &result, nullptr, nullptr),
              S_OK);
    // The type is asserted before the BSTR member of the union is read.
    ASSERT_EQ(V_VT(&result), VT_BSTR);
    EXPECT_EQ(Narrow(V_BSTR(&result)), Narrow(c.expected));
    // Frees the returned BSTR; the argument holds a plain integer and needs no clearing.
    VariantClear(&result);
  }
}

// Each icon getter must return a picture whose IPicture view is an icon, whose color bitmap is
// size by size pixels, and whose HIMETRIC width equals that pixel size scaled at 96 dots per inch.
TEST_F(KernelInformationTest, IconsAreOlePicturesOfTheIconResources) {
  using K = IKernelInformation;
  const struct {
    HRESULT (STDMETHODCALLTYPE K::*get)(IPictureDisp**);
    LONG size;
  } cases[] = {{&K::get_ManufacturerIcon, 32}, {&K::get_DeviceIcon, 48}};
  for (const auto& c : cases) {
    ComRef<IPictureDisp> picture;
    ASSERT_EQ((information_.get()->*c.get)(picture.Receive()), S_OK);
    const auto view = picture.As<IPicture>(IID_IPicture);
    ASSERT_TRUE(view);
    SHORT type = 0;
    ASSERT_EQ(view->get_Type(&type), S_OK);
    EXPECT_EQ(type, PICTYPE_ICON);
    OLE_HANDLE handle = 0;
    ASSERT_EQ(view->get_Handle(&handle), S_OK);
    ICONINFO icon{};
    // OLE_HANDLE is a 32-bit value, widened through UINT_PTR before it becomes an HICON.
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)), &icon));
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(icon.hbmColor, sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, c.size);
    EXPECT_EQ(bitmap.bmHeight, c.size);
    // GetIconInfo hands back bitmaps the caller must delete; without these two calls each case
    // leaks two GDI objects.
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    // The picture's own size, in the platform's units of 0.01 mm at 96 dots per inch.
    OLE_XSIZE_HIMETRIC width = 0;
    ASSERT_EQ(view->get_Width(&width), S_OK);
    // MulDiv rounds: 32 pixels give 32 * 2540 / 96 = 846.67, so 847; 48 pixels give exactly 1270.
    EXPECT_EQ(width, MulDiv(c.size, 2540, 96));
  }
}

}  // namespace
}  // namespace platform::windows::testing
