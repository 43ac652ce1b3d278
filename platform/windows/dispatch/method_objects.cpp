// The host's method class, method buffers and builtins offered as IDispatch.

#include <vector>

#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

using B = host::MethodBuiltins;

// Each Member entry pairs a name that IDispatch callers can reach with two handlers. The first
// takes a Result and serves calls and reads. The second takes no Result and serves sets. A nullptr
// leaves that path unsupported, so Label and Help here can only be set, and AsItem and Valid can
// only be read.
const Member<host::Method> kMethod[] = {
    {L"SetReference",
     [](host::Method& o, const Args& a, Result&) {
       // ObjectArg unwraps argument 0 into the host ItemReference, so the caller must pass an
       // object offered as an item reference, not a name or number.
       o.SetReference(ObjectArg<host::ItemReference>(a, 0));
     },
     nullptr},
    {L"AsItem", [](host::Method& o, const Args&, Result& r) { r.Object(Offer(o.AsItem())); },
     nullptr},
    {L"Label", nullptr, [](host::Method& o, const Args& a) { o.Label(a.Text(0)); }},
    {L"Help", nullptr, [](host::Method& o, const Args& a) { o.Help(a.Text(0)); }},
    {L"ClassFlags",
     [](host::Method& o, const Args&, Result& r) { r.Object(Offer(o.ClassFlags())); }, nullptr},
    {L"Valid", [](host::Method& o, const Args&, Result& r) { r.Boolean(o.Valid()); }, nullptr},
};

// Set reads the flag's index as a Long from argument 0 and its new state as a Boolean from
// argument 1, in that order.
const Member<host::MethodClassFlags> kMethodClassFlags[] = {
    {L"Set",
     [](host::MethodClassFlags& o, const Args& a, Result&) { o.Set(a.Long(0), a.Boolean(1)); },
     nullptr},
};

// SetSize and Element work by Long, and Element returns the entry at the given index as a Long.
// Text and SetText move the whole buffer content as one string.
const Member<host::MethodBuffer> kMethodBuffer[] = {
    {L"SetSize", [](host::MethodBuffer& o, const Args& a, Result&) { o.SetSize(a.Long(0)); },
     nullptr},
    {L"SetText", [](host::MethodBuffer& o, const Args& a, Result&) { o.SetText(a.Text(0)); },
     nullptr},
    {L"Text", [](host::MethodBuffer& o, const Args&, Result& r) { r.Text(o.Text()); }, nullptr},
    {L"Element",
     [](host::MethodBuffer& o, const Args& a, Result& r) { r.Long(o.Element(a.Long(0))); },
     nullptr},
};

// The locals arrive as pairs: a name, then a buffer or a Long by reference. The names live for
// the call.
void SetLocalVariables(B& o, const Args& a, Result&) {
  // Pairs only work with an even count; for example, five arguments leave 5 % 2 = 1 and the call
  // fails with DISP_E_BADPARAMCOUNT before anything is read. Zero arguments pass this check, so
  // the host then gets an empty list.
  if (a.count() % 2 != 0) throw ComError(DISP_E_BADPARAMCOUNT, "SetLocalVariables");
  std::vector<std::string> names;
  // Reserving count / 2 slots keeps names from reallocating during the loop, so strings already
  // taken through names.back() are never moved while later pairs are added.
  names.reserve(a.count() / 2);
  std::vector<host::LocalVariable> locals;
  for (UINT i = 0; i < a.count(); i += 2) {
    names.push_back(a.Text(i));
    // The local takes its name from the string stored in names, not from a temporary, which is why
    // names must outlive locals for the whole call.
    host::LocalVariable local{.name = names.back()};
    const VARIANT& value = a.At(i + 1);
    // Only the exact type VT_BYREF | VT_I4 counts as an integer local. A plain VT_I4 or any other
    // type falls to the buffer branch.
    if (V_VT(&value) == (VT_BYREF | VT_I4)) {
      // LongReference keeps the reference the caller passed, rather than a copy of the number.
      local.integer = a.LongReference(i + 1);
    } else {
      // Every non-integer value must be an object offered as a MethodBuffer, since ObjectArg
      // unwraps it as one.
      local.buffer = ObjectArg<host::MethodBuffer>(a, i + 1);
    }
    locals.push_back(local);
  }
  // The list goes to the host only after every pair has been read. If any argument fails to
  // convert and throws, the host receives none of the locals.
  o.SetLocalVariables(locals);
}

// Each reference the host returns is offered as its own dispatch object, and the caller gets them
// together as one array in the host's order.
void GetAbortMethods(B& o, const Args&, Result& r) {
  std::vector<IDispatch*> objects;
  // The loop uses a non-const reference so each ItemReferencePtr can be moved into Offer instead
  // of copied.
  for (host::ItemReferencePtr& reference : o.GetAbortMethods()) {
    objects.push_back(Offer(std::move(reference)));
  }
  r.Objects(objects);
}

// Read results use different widths. GetFloatValue answers as a Double, while GetIntegerValue and
// GetStatusValue answer as an Integer. The matching setters take a Single, an Integer or a Long.
const Member<B> kMethodBuiltins[] = {
    {L"GetAbortFlag", [](B& o, const Args&, Result& r) { r.Boolean(o.GetAbortFlag()); }, nullptr},
    {L"GetAbortMethods", &GetAbortMethods, nullptr},
    {L"SetMaskedReaction",
     [](B& o, const Args& a, Result&) { o.SetMaskedReaction(a.Long(0), a.Long(1)); }, nullptr},
    {L"SetReaction", [](B& o, const Args& a, Result&) { o.SetReaction(a.Long(0)); }, nullptr},
    {L"SetMaskedReaction2",
     [](B& o, const Args& a, Result&) { o.SetMaskedReaction2(a.Long(0), a.Long(1)); }, nullptr},
    {L"SetReaction2", [](B& o, const Args& a, Result&) { o.SetReaction2(a.Long(0)); }, nullptr},
    {L"ShowMessage", [](B& o, const Args& a, Result&) { o.ShowMessage(a.Text(0), a.Integer(1)); },
     nullptr},
    {L"AddAbortMethod", [](B& o, const Args& a, Result&) { o.AddAbortMethod(a.Text(0)); }, nullptr},
    {L"AssignFloat", [](B& o, const Args& a, Result&) { o.AssignFloat(a.Text(0), a.Single(1)); },
     nullptr},
    {L"AssignInteger",
     [](B& o, const Args& a, Result&) { o.AssignInteger(a.Text(0), a.Integer(1)); }, nullptr},
    {L"ShowResponseCode",
     [](B& o, const Args& a, Result&) { o.ShowResponseCode(a.Long(0), a.Long(1)); }, nullptr},
    {L"GetFloatValue", [](B& o, const Args& a, Result& r) { r.Double(o.GetFloatValue(a.Text(0))); },
     nullptr},
    {L"PromptForValue",
     [](B& o, const Args& a, Result&) { o.PromptForValue(a.Text(0), a.Integer(1), a.Text(2)); },
     nullptr},
    {L"AssignLong", [](B& o, const Args& a, Result&) { o.AssignLong(a.Text(0), a.Long(1)); },
     nullptr},
    {L"GetIntegerValue",
     [](B& o, const Args& a, Result& r) { r.Integer(o.GetIntegerValue(a.Text(0))); }, nullptr},
    {L"GetStatusValue",
     [](B& o, const Args& a, Result& r) { r.Integer(o.GetStatusValue(a.Text(0))); }, nullptr},
    {L"SaveValues", [](B& o, const Args&, Result&) { o.SaveValues(); }, nullptr},
    {L"SendCommandWithStatus",
     [](B& o, const Args& a, Result&) {
       // The command number is argument 0, and argument 1 must be an object offered as a
       // MethodBuffer.
       o.SendCommandWithStatus(a.Long(0), ObjectArg<host::MethodBuffer>(a, 1));
     },
     nullptr},
    {L"SendCommand", [](B& o, const Args& a, Result&) { o.SendCommand(a.Long(0)); }, nullptr},
    {L"SendTransaction",
     [](B& o, const Args& a, Result&) { o.SendTransaction(a.Long(0), a.Long(1)); }, nullptr},
    {L"AssignFromVariable",
     [](B& o, const Args& a, Result&) { o.AssignFromVariable(a.Text(0), a.Text(1)); }, nullptr},
    {L"ResolveText", [](B& o, const Args& a, Result& r) { r.Text(o.ResolveText(a.Text(0))); },
     nullptr},
    {L"SetLocalVariables", &SetLocalVariables, nullptr},
};

}  // namespace

// Each Offer overload moves the host pointer into a dispatch object bound to its type's table, so
// only the names listed in that table are reachable on the result.
IDispatch* Offer(host::MethodPtr object) {
  return MakeHostDispatch<host::Method>(std::move(object), kMethod);
}
IDispatch* Offer(host::MethodClassFlagsPtr object) {
  return MakeHostDispatch<host::MethodClassFlags>(std::move(object), kMethodClassFlags);
}
IDispatch* Offer(host::MethodBufferPtr object) {
  return MakeHostDispatch<host::MethodBuffer>(std::move(object), kMethodBuffer);
}
IDispatch* Offer(host::MethodBuiltinsPtr object) {
  return MakeHostDispatch<host::MethodBuiltins>(std::move(object), kMethodBuiltins);
}

}  // namespace platform::windows
