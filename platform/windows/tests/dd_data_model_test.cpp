// DDDataModel through COM at its edges: what it hands back through its in/out parameters, the
// collection of compiler attributes, and host objects passed as Nothing.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/dd_data_model.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/dispatch/dispatch_client.h"
#include "platform/windows/dispatch/host_objects.h"
#include "platform/windows/tests/windows_test_support.h"
#include "refhost/model.h"

namespace platform::windows::testing {
namespace {

using Owned = ComRef<IDispatch>;

// Creates the component through COM by program id, and offers the reference host's kernel and
// component model as IDispatch, as the host would pass them.
class DDDataModelTest : public ::testing::Test {
 protected:
  // native_ is declared before model_, so it exists by the time model_ takes it.
  DDDataModelTest() : model_(native_) {}

  void SetUp() override {
    HRESULT result = E_FAIL;
    data_model_ =
        CreateByProgramId<IDDDataModel>(L"ZAVQLT_R11530501.DDDataModel", IID_IDDDataModel, &result);
    ASSERT_EQ(result, S_OK);
    kernel_ = Owned::Adopt(OfferKernel(model_.kernel()));
    component_model_ = Owned::Adopt(OfferComponentModel(model_));
  }

  frame::DDDataModel native_;  // only for the reference host's own bookkeeping
  refhost::Model model_;
  ComRef<IDDDataModel> data_model_;
  Owned kernel_;
  Owned component_model_;
};

// Two calls give two distinct collection objects, and the first one has a Count of 0.
TEST_F(DDDataModelTest, CompilerAttributesAreANewEmptyCollectionEachTime) {
  Owned first;
  Owned second;
  ASSERT_EQ(data_model_->GetCompilerAttrs(first.Receive()), S_OK);
  ASSERT_EQ(data_model_->GetCompilerAttrs(second.Receive()), S_OK);
  ASSERT_TRUE(first);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(DispatchClient(first).CallLong(L"Count"), 0);
}

// The first name differs from the second only in letter case and is expected to count as unknown.
// The second name is known, but it is passed a Command instead of a Variable.
TEST_F(DDDataModelTest, AnObjectOfAnUnknownNameOrAnotherClassComesBackUntouched) {
  const struct {
    const wchar_t* name;
    host::ObjectPtr object;
    std::string_view calls;  // the prefix of any call made on the object
  } cases[] = {
      {L"Device_Status", model_.Classes().NewVariable(), "Variable."},
      {L"device_status", model_.Classes().NewCommand(), "Command."},
  };
  for (const auto& c : cases) {
    IDispatch* object = OfferItemObject(c.object);
    IDispatch* const passed = object;
    BSTR name = SysAllocString(c.name);
    IDispatch* result = nullptr;
    // The journal is cleared and recording is turned on only around the call, so afterwards no
    // recorded call may start with the class prefix of the passed object.
    model_.journal().Clear();
    model_.journal().Enable();
    ASSERT_EQ(data_model_->ComputeVarAttrs(kernel_.get(), component_model_.get(), &name, &object,
                                           &result),
              S_OK);
    model_.journal().Enable(false);
    // The in/out object pointer must be unchanged, and the result must be that same pointer.
    EXPECT_EQ(object, passed);
    EXPECT_EQ(result, passed);
    EXPECT_EQ(Unwrap<host::Object>(result), c.object);
    for (const std::string& call : model_.journal().Calls()) {
      EXPECT_FALSE(call.starts_with(c.calls)) << call;
    }
    SysFreeString(name);
    // result and object each hold a reference under COM's out-parameter rule, so adopting both
    // releases both.
    Owned::Adopt(result);
    Owned::Adopt(object);
  }
}

TEST_F(DDDataModelTest, AnUnknownMethodLeavesTheAbortFlagAsPassed) {
  IDispatch* object = OfferItemObject(model_.Classes().NewMethod());
  BSTR name = SysAllocString(L"no_such_method");
  VARIANT_BOOL in_abort = 1;  // not the usual -1: it must come back as it went in
  ASSERT_EQ(data_model_->ExecuteMethodBody(kernel_.get(), component_model_.get(), &name, &object,
                                           &in_abort),
            S_OK);
  // The flag comes back as it went in, 1 rather than -1, so the method with the unknown name did
  // not touch it.
  EXPECT_EQ(in_abort, 1);
  SysFreeString(name);
  Owned::Adopt(object);
}

TEST_F(DDDataModelTest, HostObjectsPassedAsNothingFailOnlyWhenUsed) {
  // InitEditDisplays succeeds with every host object missing because it never uses them, while
  // InitVariables does use them and fails.
  EXPECT_EQ(data_model_->InitEditDisplays(nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(data_model_->InitVariables(nullptr, nullptr, nullptr), E_POINTER);
  // Commands go to the command list: without one, registration fails.
  EXPECT_EQ(data_model_->InitCommands(component_model_.get(), nullptr, nullptr), E_POINTER);
  IDispatch* object = nullptr;
  BSTR name = SysAllocString(L"device_status");
  // result starts non-null, so the test shows the call clears it.
  IDispatch* result = reinterpret_cast<IDispatch*>(1);
  // With no object and no host objects, ComputeEditDisplayAttrs still succeeds and hands back
  // null.
  EXPECT_EQ(data_model_->ComputeEditDisplayAttrs(nullptr, nullptr, &name, &object, &result), S_OK);
  EXPECT_EQ(result, nullptr);
  // A null result pointer is refused with E_POINTER.
  EXPECT_EQ(data_model_->ComputeVarAttrs(nullptr, nullptr, &name, &object, nullptr), E_POINTER);
  SysFreeString(name);
}

}  // namespace
}  // namespace platform::windows::testing
