// The boundary between the component and the host's IDispatch objects: texts, values and
// booleans converted both ways, and our host's objects offered as IDispatch and adapted back to
// host/ by the component's adapters, which must give the host's own object and values again.

#include <gtest/gtest.h>

#include "frame/dd_data_model.h"
#include "platform/windows/com/com_error.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/com/com_variant.h"
#include "platform/windows/dispatch/dispatch_client.h"
#include "platform/windows/dispatch/host_adapters.h"
#include "platform/windows/dispatch/host_objects.h"
#include "refhost/model.h"

namespace platform::windows::testing {
namespace {

// Each string must survive UTF-8 to UTF-16 and back, both through the free functions and through a
// Bstr. The cases cover empty text, ASCII, accented letters, symbols and an escaped three-byte
// sequence.
TEST(Texts, RoundTripThroughUtf16) {
  for (const std::string text : {"", "plain", "|de|Grüße|fr|débit|kt|µ ±°", "\xE2\x82\xAC 1"}) {
    EXPECT_EQ(Narrow(Widen(text)), text);
    Bstr bstr(text);
    EXPECT_EQ(bstr.Utf8(), text);
  }
  // A two-byte UTF-8 sequence becomes a single UTF-16 unit.
  EXPECT_EQ(Widen("\xC3\xA4"), std::wstring(L"\u00E4"));
  // A null BSTR reads as empty text, following the COM convention that a null BSTR is an empty
  // string.
  EXPECT_EQ(Bstr::ToUtf8(nullptr), "");
}

// Each host Variant kind maps to one VARTYPE, and converting back must give an equal Variant. Both
// true and false are listed because VT_BOOL stores them as -1 and 0.
TEST(Values, EachTypeTakesItsAutomationTypeAndComesBack) {
  const struct {
    host::Variant value;
    VARTYPE type;
  } cases[] = {
      {host::Variant(), VT_EMPTY},
      {host::Variant::Byte(200), VT_UI1},
      {host::Variant::Integer(-12), VT_I2},
      {host::Variant::Long(1646), VT_I4},
      {host::Variant::Single(0.1f), VT_R4},
      {host::Variant::Double(-2.5e-300), VT_R8},
      {host::Variant::Boolean(true), VT_BOOL},
      {host::Variant::Boolean(false), VT_BOOL},
      {host::Variant::Text("kg/s"), VT_BSTR},
  };
  for (const auto& c : cases) {
    ComVariant converted;
    // ToComVariant fills the VARIANT in place; its VARTYPE is checked before the round trip.
    ToComVariant(c.value, *converted.get());
    EXPECT_EQ(V_VT(converted.get()), c.type);
    EXPECT_EQ(FromComVariant(converted.value()), c.value);
  }
}

TEST(Values, BooleansAreSixteenBitMinusOneAndZero) {
  ComVariant truth;
  ToComVariant(host::Variant::Boolean(true), *truth.get());
  EXPECT_EQ(V_BOOL(truth.get()), -1);
  // Any non-zero 16-bit value reads as true; other numbers become doubles.
  VARIANT other;
  // A plain VARIANT is used so that values the conversion never produces, such as VT_BOOL 1 and
  // VT_UI4, can be set directly. None of them holds a resource, so nothing needs clearing.
  VariantInit(&other);
  V_VT(&other) = VT_BOOL;
  V_BOOL(&other) = 1;
  EXPECT_EQ(FromComVariant(other), host::Variant::Boolean(true));
  V_VT(&other) = VT_UI4;
  V_UI4(&other) = 70000;
  EXPECT_EQ(FromComVariant(other), host::Variant::Double(70000));
  // VT_NULL reads as the empty Variant, just like VT_EMPTY.
  V_VT(&other) = VT_NULL;
  EXPECT_EQ(FromComVariant(other), host::Variant());
}

// Before each test, builds the reference host's model over a component and registers all its
// items. Classes() offers the model's class factory as IDispatch and adapts it back, so every
// object it makes has crossed the boundary.
class HostObjectsTest : public ::testing::Test {
 protected:
  // Registering in the constructor means every test starts with the model's items already known.
  HostObjectsTest() : model_(component_) { model_.RegisterAll(); }

  std::unique_ptr<host::HostClasses> Classes() {
    return AdaptHostClasses(Dispatch::Adopt(OfferHostClasses(model_.Classes())));
  }

  // component_ is declared before model_, so it is constructed first and model_ can take it by
  // reference.
  frame::DDDataModel component_;
  refhost::Model model_;
};

// An adapted object forwards to the host's object: the name and kind set through the adapter read
// back the same, and Unwrap of its IDispatch gives an object with that name.
TEST_F(HostObjectsTest, AnAdaptedObjectIsTheHostsOwn) {
  const auto classes = Classes();
  const host::ItemReferencePtr reference = classes->NewItemReference();
  reference->SetReference("SYSUNITMASSFLOW", host::ItemKind::Variable);
  EXPECT_EQ(reference->Name(), "SYSUNITMASSFLOW");
  EXPECT_EQ(reference->Kind(), host::ItemKind::Variable);
  // Handed back to the host, the reference is the host's object again.
  const auto native = Unwrap<host::ItemReference>(DispatchOf(reference));
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->Name(), "SYSUNITMASSFLOW");

  const host::VariablePtr variable = classes->NewVariable();
  EXPECT_TRUE(variable->Valid());
  // A change made through the adapter is seen on the unwrapped host object too, so both views act
  // on one object.
  variable->Valid(false);
  EXPECT_FALSE(variable->Valid());
  EXPECT_FALSE(Unwrap<host::Variable>(DispatchOf(variable))->Valid());
}

// GetVariable reads the value set in the model before the reference was made. An unknown name
// yields null rather than throwing.
TEST_F(HostObjectsTest, KernelLookupsReadTheHostsCurrentValues) {
  ASSERT_TRUE(model_.SetValue("SYSUNITMASSFLOW", host::Variant::Long(73)));
  const auto kernel = AdaptKernel(Dispatch::Adopt(OfferKernel(model_.kernel())));
  const auto classes = Classes();
  const host::ItemReferencePtr reference = classes->NewItemReference();
  reference->SetReference("SYSUNITMASSFLOW", host::ItemKind::Variable);
  const host::VariablePtr variable = kernel->GetVariable(reference);
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->Value(), host::Variant::Long(73));
  reference->SetReference("NO_SUCH_VARIABLE", host::ItemKind::Variable);
  EXPECT_EQ(kernel->GetVariable(reference), nullptr);
}

// Each of the seven item objects is offered and then adapted as each of the seven kinds, 49 pairs
// in all. The adapter always gives an object, and that object is of the asked kind only when the
// two kinds match.
TEST_F(HostObjectsTest, ItemObjectsAreTakenAsTheirOwnClassOnly) {
  const struct {
    host::ItemKind kind;
    host::ObjectPtr object;
  } objects[] = {
      {host::ItemKind::Variable, model_.Classes().NewVariable()},
      {host::ItemKind::Command, model_.Classes().NewCommand()},
      {host::ItemKind::Menu, model_.Classes().NewMenu()},
      {host::ItemKind::Method, model_.Classes().NewMethod()},
      {host::ItemKind::RefreshRelation, model_.Classes().NewRefreshRelation()},
      {host::ItemKind::ItemArray, model_.Classes().NewItemArray()},
      {host::ItemKind::Collection, model_.Classes().NewCollection()},
  };
  // Dynamic casts check which host interface the adapted object implements.
  const auto is_kind = [](const host::ObjectPtr& object, host::ItemKind kind) {
    switch (kind) {
      case host::ItemKind::Variable:
        return std::dynamic_pointer_cast<host::Variable>(object) != nullptr;
      case host::ItemKind::Command:
        return std::dynamic_pointer_cast<host::Command>(object) != nullptr;
      case host::ItemKind::Menu:
        return std::dynamic_pointer_cast<host::Menu>(object) != nullptr;
      case host::ItemKind::Method:
        return std::dynamic_pointer_cast<host::Method>(object) != nullptr;
      case host::ItemKind::RefreshRelation:
        return std::dynamic_pointer_cast<host::RefreshRelation>(object) != nullptr;
      case host::ItemKind::ItemArray:
        return std::dynamic_pointer_cast<host::ItemArray>(object) != nullptr;
      case host::ItemKind::Collection:
        return std::dynamic_pointer_cast<host::Collection>(object) != nullptr;
      default:
        return false;
    }
  };
  for (const auto& offered : objects) {
    for (const auto& asked : objects) {
      const host::ObjectPtr adapted =
          AdaptItemObject(Dispatch::Adopt(OfferItemObject(offered.object)), asked.kind);
      ASSERT_NE(adapted, nullptr);
      EXPECT_EQ(is_kind(adapted, asked.kind), offered.kind == asked.kind)
          << static_cast<int>(offered.kind) << " as " << static_cast<int>(asked.kind);
      // Whatever it is taken as, it is the host's object when it goes back.
      EXPECT_EQ(Unwrap<host::Object>(DispatchOf(adapted)), offered.object);
    }
  }
}

// DispatchOf refuses, with E_INVALIDARG, an object the host did not make.
TEST_F(HostObjectsTest, ObjectsNotOfTheHostAreRefused) {
  struct Foreign final : host::ItemReference {
    void SetReference(std::string_view, host::ItemKind) override {}
    std::string Name() const override { return {}; }
    host::ItemKind Kind() const override { return host::ItemKind::Variable; }
  };
  const auto foreign = std::make_shared<Foreign>();
  try {
    DispatchOf(host::ItemReferencePtr(foreign));
    FAIL() << "an object the host did not make was passed on";
  } catch (const ComError& error) {
    EXPECT_EQ(error.result(), E_INVALIDARG);
  }
  // An IDispatch of the host's, but of another class than asked for.
  const Dispatch variable = Dispatch::Adopt(Offer(model_.Classes().NewVariable()));
  // Unwrap throws when the IDispatch holds another class than the one asked for, but a null
  // IDispatch simply gives null.
  EXPECT_THROW(Unwrap<host::Command>(variable.get()), ComError);
  EXPECT_EQ(Unwrap<host::Command>(nullptr), nullptr);
}

// Failures from the host's IDispatch come back as ComError carrying their DISP_E codes. An unknown
// name fails at lookup, with DISP_E_UNKNOWNNAME.
TEST_F(HostObjectsTest, UnknownMembersAndFailuresComeBackAsCodes) {
  const DispatchClient client(Dispatch::Adopt(Offer(model_.Classes().NewVariable())));
  try {
    client.Call(L"NoSuchMember");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.result(), DISP_E_UNKNOWNNAME);
  }
  // A write of a member that can only be read.
  try {
    client.Put(L"TypeRecord", std::move(Arguments().Long(1)));
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.result(), DISP_E_MEMBERNOTFOUND);
  }
}

}  // namespace
}  // namespace platform::windows::testing
