// The host's method class, method buffers and builtins over late-bound host objects.

#include "platform/windows/com/com_error.h"
#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// Implements host::Method over a host object. Label and Help go out as property puts through Put;
// every other member is a method call.
class MethodAdapter final : public Adapter<host::Method> {
 public:
  using Adapter::Adapter;
  void SetReference(host::ItemReferencePtr reference) override {
    Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  host::ItemPtr AsItem() override { return AdaptItem(CallObject(L"AsItem")); }
  // Put is given the one text argument built by OneText, not a chained Arguments.
  void Label(std::string_view text) override { Put(L"Label", OneText(text)); }
  void Help(std::string_view text) override { Put(L"Help", OneText(text)); }
  host::MethodClassFlagsPtr ClassFlags() override {
    return AdaptMethodClassFlags(CallObject(L"ClassFlags"));
  }
  // Read as a Boolean through CallBoolean.
  bool Valid() const override { return CallBoolean(L"Valid"); }
};

class MethodClassFlagsAdapter final : public Adapter<host::MethodClassFlags> {
 public:
  using Adapter::Adapter;
  // The index goes as a 32-bit Long and the value as a Boolean.
  void Set(std::int32_t index, bool value) override {
    Call(L"Set", std::move(Arguments().Long(index).Boolean(value)));
  }
};

class MethodBufferAdapter final : public Adapter<host::MethodBuffer> {
 public:
  using Adapter::Adapter;
  void SetSize(std::int32_t size) override { Call(L"SetSize", std::move(Arguments().Long(size))); }
  void SetText(std::string_view text) override { Call(L"SetText", OneText(text)); }
  std::string Text() const override { return CallText(L"Text"); }
  // The host's Long is narrowed to a byte by static_cast, which keeps its value modulo 256. For
  // example, 300 becomes 44.
  std::uint8_t Element(std::int32_t index) const override {
    return static_cast<std::uint8_t>(CallLong(L"Element", std::move(Arguments().Long(index))));
  }
};

// The references of a result that is an array of objects (VT_ARRAY | VT_VARIANT or
// VT_ARRAY | VT_DISPATCH), in order.
std::vector<host::ItemReferencePtr> ReferencesOf(const VARIANT& value) {
  // Returns the references in the array's index order, lowest index first.
  std::vector<host::ItemReferencePtr> references;
  // An empty or null result means the host has no abort methods, so the vector comes back empty
  // and no error is raised.
  if (V_VT(&value) == VT_EMPTY || V_VT(&value) == VT_NULL) return references;
  // Any other non-array value, or an array flag with no SAFEARRAY behind it, is a
  // DISP_E_TYPEMISMATCH ComError.
  if ((V_VT(&value) & VT_ARRAY) == 0 || V_ARRAY(&value) == nullptr) {
    throw ComError(DISP_E_TYPEMISMATCH, "GetAbortMethods is not an array");
  }
  SAFEARRAY* array = V_ARRAY(&value);
  // The bounds start as the empty range 0..-1 before the calls fill them in.
  LONG lower = 0;
  LONG upper = -1;
  // Only dimension 1 is read. Both bounds are inclusive, so lower 0 and upper 2 give three
  // elements.
  Check(SafeArrayGetLBound(array, 1, &lower), "GetAbortMethods");
  Check(SafeArrayGetUBound(array, 1, &upper), "GetAbortMethods");
  for (LONG i = lower; i <= upper; ++i) {
    // A fresh ComVariant is made for each iteration, so each element copy has its own variant.
    ComVariant element;
    // For an array of IDispatch, the element is copied into a raw pointer. That copy holds its own
    // reference, which is then given to Dispatch::Adopt.
    if ((V_VT(&value) & VT_TYPEMASK) == VT_DISPATCH) {
      IDispatch* object = nullptr;
      Check(SafeArrayGetElement(array, &i, &object), "GetAbortMethods");
      references.push_back(AdaptItemReference(Dispatch::Adopt(object)));
    } else {
      // For an array of VARIANT, the element is copied into a variant, and ObjectOf takes the
      // object out of it. The member name is passed for its error text.
      Check(SafeArrayGetElement(array, &i, element.get()), "GetAbortMethods");
      references.push_back(AdaptItemReference(ObjectOf(element.value(), L"GetAbortMethods")));
    }
  }
  return references;
}

class MethodBuiltinsAdapter final : public Adapter<host::MethodBuiltins> {
 public:
  using Adapter::Adapter;
  bool GetAbortFlag() override { return CallBoolean(L"GetAbortFlag"); }
  // The result is an array and not a single object, so it is taken as a raw VARIANT through the
  // Call overload with an output. CallObject is not used here.
  std::vector<host::ItemReferencePtr> GetAbortMethods() override {
    ComVariant result;
    Call(L"GetAbortMethods", Arguments(), result.get());
    return ReferencesOf(result.value());
  }
  void SetMaskedReaction(std::int32_t mask, std::int32_t value) override {
    Call(L"SetMaskedReaction", std::move(Arguments().Long(mask).Long(value)));
  }
  void SetReaction(std::int32_t value) override {
    Call(L"SetReaction", std::move(Arguments().Long(value)));
  }
  void SetMaskedReaction2(std::int32_t mask, std::int32_t value) override {
    Call(L"SetMaskedReaction2", std::move(Arguments().Long(mask).Long(value)));
  }
  void SetReaction2(std::int32_t value) override {
    Call(L"SetReaction2", std::move(Arguments().Long(value)));
  }
  // The variables count goes as a 16-bit Integer, while command numbers elsewhere in this class go
  // as 32-bit Longs.
  void ShowMessage(std::string_view text, std::int16_t variables) override {
    Call(L"ShowMessage", std::move(Arguments().Text(text).Integer(variables)));
  }
  void AddAbortMethod(std::string_view method) override {
    Call(L"AddAbortMethod", OneText(method));
  }
  void AssignFloat(std::string_view name, float value) override {
    // The value goes as a Single, yet GetFloatValue reads the result back as a double.
    Call(L"AssignFloat", std::move(Arguments().Text(name).Single(value)));
  }
  void AssignInteger(std::string_view name, std::int16_t value) override {
    Call(L"AssignInteger", std::move(Arguments().Text(name).Integer(value)));
  }
  void ShowResponseCode(std::int32_t command, std::int32_t code) override {
    Call(L"ShowResponseCode", std::move(Arguments().Long(command).Long(code)));
  }
  double GetFloatValue(std::string_view name) override {
    return CallDouble(L"GetFloatValue", OneText(name));
  }
  void PromptForValue(std::string_view text, std::int16_t variables,
                      std::string_view name) override {
    Call(L"PromptForValue", std::move(Arguments().Text(text).Integer(variables).Text(name)));
  }
  void AssignLong(std::string_view name, std::int32_t value) override {
    Call(L"AssignLong", std::move(Arguments().Text(name).Long(value)));
  }
  std::int16_t GetIntegerValue(std::string_view name) override {
    // The host's Long is narrowed to 16 bits. A value outside the int16 range wraps, so 70000
    // becomes 4464.
    return static_cast<std::int16_t>(CallLong(L"GetIntegerValue", OneText(name)));
  }
  std::int16_t GetStatusValue(std::string_view name) override {
    return static_cast<std::int16_t>(CallLong(L"GetStatusValue", OneText(name)));
  }
  void SaveValues() override { Call(L"SaveValues"); }
  void SendCommandWithStatus(std::int32_t command, const host::MethodBufferPtr& status) override {
    // The status buffer goes as an object through DispatchOf, after the command number.
    Call(L"SendCommandWithStatus", std::move(Arguments().Long(command).Object(DispatchOf(status))));
  }
  void SendCommand(std::int32_t command) override {
    Call(L"SendCommand", std::move(Arguments().Long(command)));
  }
  void SendTransaction(std::int32_t command, std::int32_t transaction) override {
    Call(L"SendTransaction", std::move(Arguments().Long(command).Long(transaction)));
  }
  void AssignFromVariable(std::string_view destination, std::string_view source) override {
    Call(L"AssignFromVariable", std::move(Arguments().Text(destination).Text(source)));
  }
  std::string ResolveText(std::string_view text) override {
    return CallText(L"ResolveText", OneText(text));
  }
  // Each local as two arguments: its name, then its buffer or its integer by reference.
  void SetLocalVariables(std::span<const host::LocalVariable> locals) override {
    // The list is flat, two arguments per local. Two locals become name1, value1, name2, value2.
    Arguments arguments;
    for (const host::LocalVariable& local : locals) {
      arguments.Text(local.name);
      // A non-null integer pointer is passed by reference, so the host can write through it. It
      // must stay valid until Call returns. A local with both fields set sends only its integer.
      if (local.integer != nullptr) {
        arguments.LongByReference(local.integer);
      } else {
        arguments.Object(DispatchOf(local.buffer));
      }
    }
    // A single call sends every local. An empty span makes a call with no arguments.
    Call(L"SetLocalVariables", std::move(arguments));
  }
};

}  // namespace

// Each of these factories builds its adapter through MakeAdapter, moving the Dispatch in.
host::MethodPtr AdaptMethod(Dispatch object) {
  return MakeAdapter<MethodAdapter>(std::move(object));
}
host::MethodClassFlagsPtr AdaptMethodClassFlags(Dispatch object) {
  return MakeAdapter<MethodClassFlagsAdapter>(std::move(object));
}
host::MethodBufferPtr AdaptMethodBuffer(Dispatch object) {
  return MakeAdapter<MethodBufferAdapter>(std::move(object));
}
host::MethodBuiltinsPtr AdaptMethodBuiltins(Dispatch object) {
  return MakeAdapter<MethodBuiltinsAdapter>(std::move(object));
}

}  // namespace platform::windows
