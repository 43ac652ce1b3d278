// The DLL as an in-process server: its exports at ordinals 1 to 4, its class objects, the
// classes created by program identifier, the interfaces each object answers, and when the
// module may unload.

#include <gtest/gtest.h>

#include "platform/windows/tests/windows_test_support.h"

namespace platform::windows::testing {
namespace {

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using NoArguments = HRESULT(STDAPICALLTYPE*)();

// Looks up an export by name and converts it to the given function type; the result is null when
// the export is missing. The step through void* avoids a direct cast between unrelated function
// pointer types.
template <typename Function>
Function Export(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(ComponentModule(), name)));
}

TEST(Exports, TheFourEntryPointsLieAtOrdinalsOneToFour) {
  const char* const names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                               "DllUnregisterServer"};
  // Each name and its ordinal must resolve to the same address, and ordinal 5 must be absent, so
  // the export table holds exactly these four.
  for (WORD ordinal = 1; ordinal <= 4; ++ordinal) {
    const FARPROC by_name = GetProcAddress(ComponentModule(), names[ordinal - 1]);
    ASSERT_NE(by_name, nullptr) << names[ordinal - 1];
    EXPECT_EQ(GetProcAddress(ComponentModule(), MAKEINTRESOURCEA(ordinal)), by_name);
  }
  EXPECT_EQ(GetProcAddress(ComponentModule(), MAKEINTRESOURCEA(5)), nullptr);
}

TEST(ClassObjects, RefuseWhatIsNotTheirs) {
  const auto get = Export<GetClassObject>("DllGetClassObject");
  ASSERT_NE(get, nullptr);
  // out starts out non-null, so the test proves that a failing call clears it.
  void* out = reinterpret_cast<void*>(1);
  // A null out pointer is rejected even for a known class.
  EXPECT_EQ(get(CLSID_DDDataModel, IID_IClassFactory, nullptr), E_POINTER);
  // Passing an interface id where a class id belongs matches no class.
  EXPECT_EQ(get(IID_IDDDataModel, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  // The class is known, but its class object does not answer IDispatch.
  EXPECT_EQ(get(CLSID_DDDataModel, IID_IDispatch, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  ComRef<IClassFactory> factory;
  ASSERT_EQ(
      get(CLSID_KernelInformation, IID_IClassFactory, reinterpret_cast<void**>(factory.Receive())),
      S_OK);
  ComRef<IUnknown> object;
  // Any non-null outer asks for aggregation, which is refused. The factory itself serves as a
  // convenient non-null IUnknown.
  IUnknown* outer = factory.get();
  EXPECT_EQ(
      factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(object.Receive())),
      CLASS_E_NOAGGREGATION);
  // Unlocking with no lock held is E_UNEXPECTED. A lock followed by an unlock balances, leaving
  // the count as it was.
  EXPECT_EQ(factory->LockServer(FALSE), E_UNEXPECTED);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
}

TEST(ClassObjects, TheModuleMayUnloadOnlyWhenNothingOfItIsAlive) {
  const auto can_unload = Export<NoArguments>("DllCanUnloadNow");
  const auto get = Export<GetClassObject>("DllGetClassObject");
  ASSERT_NE(can_unload, nullptr);
  // The count is process-wide, so this first check needs every earlier test to have released
  // everything it made.
  ASSERT_EQ(can_unload(), S_OK);
  {
    ComRef<IClassFactory> factory;
    ASSERT_EQ(
        get(CLSID_DDDataModel, IID_IClassFactory, reinterpret_cast<void**>(factory.Receive())),
        S_OK);
    EXPECT_EQ(can_unload(), S_FALSE);
    ComRef<IDDDataModel> model;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDDDataModel,
                                      reinterpret_cast<void**>(model.Receive())),
              S_OK);
    // With the factory released, the object alone still holds the module.
    factory.Reset();
    EXPECT_EQ(can_unload(), S_FALSE);
  }
  // The object's release at the closing brace dropped the last reference.
  EXPECT_EQ(can_unload(), S_OK);
}

struct ClassCase {
  const wchar_t* program_id;
  const IID* default_interface;
  const IID* host_interface;
  // The other class's host interface, which this class must refuse.
  const IID* other_host_interface;
};

class ClassesByProgramId : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassesByProgramId, CreateAndAnswerTheirInterfaces) {
  const ClassCase& c = GetParam();
  HRESULT result = E_FAIL;
  const auto object = CreateByProgramId<IUnknown>(c.program_id, IID_IUnknown, &result);
  ASSERT_EQ(result, S_OK);
  ASSERT_TRUE(object);
  // Every class answers IUnknown, IDispatch, its default interface and its own host interface.
  for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, c.default_interface, c.host_interface}) {
    const auto answer = object.As<IUnknown>(*iid);
    EXPECT_TRUE(answer);
  }
  EXPECT_FALSE(object.As<IUnknown>(*c.other_host_interface));
  EXPECT_FALSE(object.As<IUnknown>(IID_IClassFactory));
  // IDispatch is the default interface, which has no members of its own.
  const auto dispatch = object.As<IDispatch>(IID_IDispatch);
  const auto default_interface = object.As<IDispatch>(*c.default_interface);
  // IDispatch and the default interface return the same pointer, so both are one table.
  EXPECT_EQ(dispatch.get(), default_interface.get());
  // DeviceName must not be found by name through IDispatch.
  LPOLESTR name = const_cast<LPOLESTR>(L"DeviceName");
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id),
            DISP_E_UNKNOWNNAME);
}

// Runs the test once for each class, and each one refuses the other's host interface.
INSTANTIATE_TEST_SUITE_P(
    BothClasses, ClassesByProgramId,
    ::testing::Values(ClassCase{L"ZAVQLT_R11530501.KernelInformation", &IID__KernelInformation,
                                &IID_IKernelInformation, &IID_IDDDataModel},
                      ClassCase{L"ZAVQLT_R11530501.DDDataModel", &IID__DDDataModel,
                                &IID_IDDDataModel, &IID_IKernelInformation}));

}  // namespace
}  // namespace platform::windows::testing
