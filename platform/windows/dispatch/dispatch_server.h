#pragma once

// Host objects offered as IDispatch: the reverse of the adapters, for a host (our test host)
// that hands its objects to the component's DLL. Each class has a table of members by name;
// Invoke converts the arguments (BSTR, VARIANT, 16-bit booleans, IDispatch) to the host's types
// and back. An object the DLL hands back is recognised by a private interface and unwrapped to
// the host's own object.

#include <windows.h>

#include <oaidl.h>

#include <cwchar>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/item_model.h"
#include "host/variant.h"
#include "platform/windows/com/com_error.h"
#include "platform/windows/com/com_ref.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/com/com_variant.h"

namespace platform::windows {

// {6B1F1C1E-3C2A-4F0B-9E1D-2A7C5D3E9F41}: the host's own objects behind its IDispatch.
inline constexpr IID kNativeObjectId = {
    0x6b1f1c1e, 0x3c2a, 0x4f0b, {0x9e, 0x1d, 0x2a, 0x7c, 0x5d, 0x3e, 0x9f, 0x41}};

class INativeObject : public IUnknown {
 public:
  // Writes the object into `*out`, a std::shared_ptr of `type`, when it is of that type.
  virtual bool Extract(const std::type_info& type, void* out) = 0;
};

// The arguments of one Invoke, in their declared order.
class Args {
 public:
  explicit Args(const DISPPARAMS& parameters) : parameters_(parameters) {}
  UINT count() const { return parameters_.cArgs; }
  const VARIANT& At(UINT index) const;

  std::string Text(UINT index) const;
  std::int32_t Long(UINT index) const;
  std::int16_t Integer(UINT index) const;
  float Single(UINT index) const;
  bool Boolean(UINT index) const;
  host::Variant Value(UINT index) const { return FromComVariant(At(index)); }
  // The object of an argument, or null for Nothing.
  IDispatch* Object(UINT index) const;
  // A 32-bit integer passed by reference.
  std::int32_t* LongReference(UINT index) const;

 private:
  const DISPPARAMS& parameters_;
};

// The result of one Invoke (null when the caller wants none).
class Result {
 public:
  explicit Result(VARIANT* value) : value_(value) {}
  void Text(const std::string& text);
  void Long(std::int32_t number);
  void Integer(std::int16_t number);
  void Double(double number);
  void Boolean(bool flag);
  void Value(const host::Variant& value);
  // Takes over one reference (null: Nothing).
  void Object(IDispatch* object);
  // An array of objects (VT_ARRAY | VT_VARIANT), each taken over.
  void Objects(const std::vector<IDispatch*>& objects);

 private:
  VARIANT* value_;
};

template <typename T>
struct Member {
  const wchar_t* name;
  // Called for a method call or a property read; null when there is none.
  void (*get)(T& object, const Args& arguments, Result& result);
  // Called for a property write, with the value as the only argument; null when there is none.
  void (*put)(T& object, const Args& arguments);
};

template <typename T>
class HostDispatch final : public IDispatch, public INativeObject {
 public:
  HostDispatch(std::shared_ptr<T> object, std::span<const Member<T>> members)
      : object_(std::move(object)), members_(members) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else if (iid == kNativeObjectId) {
      *out = static_cast<INativeObject*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const auto left = static_cast<ULONG>(InterlockedDecrement(&references_));
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  // Member names compare without regard to case, as the platform's late binding does.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (_wcsicmp(names[0], members_[i].name) == 0) {
        ids[0] = static_cast<DISPID>(i + 1);
        return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
      }
    }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override {
    if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    if (parameters == nullptr) return E_INVALIDARG;
    const Member<T>& member = members_[static_cast<std::size_t>(id - 1)];
    if (result != nullptr) VariantInit(result);
    try {
      const Args arguments(*parameters);
      if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        if (member.put == nullptr) return DISP_E_MEMBERNOTFOUND;
        if (parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        member.put(*object_, arguments);
        return S_OK;
      }
      if (member.get == nullptr) return DISP_E_MEMBERNOTFOUND;
      Result out(result);
      member.get(*object_, arguments, out);
      return S_OK;
    } catch (const ComError& error) {
      return error.result();
    } catch (const std::exception& error) {
      // The host's own failure travels as an exception of the platform, with its text.
      if (exception != nullptr) {
        *exception = EXCEPINFO{};
        exception->scode = E_FAIL;
        exception->bstrDescription = SysAllocString(Widen(error.what()).c_str());
      }
      return DISP_E_EXCEPTION;
    } catch (...) {
      return E_FAIL;
    }
  }

  bool Extract(const std::type_info& type, void* out) override {
    if (type == typeid(T)) {
      *static_cast<std::shared_ptr<T>*>(out) = object_;
      return true;
    }
    if constexpr (std::is_base_of_v<host::Object, T>) {
      if (type == typeid(host::Object)) {
        *static_cast<std::shared_ptr<host::Object>*>(out) = object_;
        return true;
      }
    }
    return false;
  }

 private:
  ~HostDispatch() = default;

  LONG references_ = 1;
  std::shared_ptr<T> object_;
  std::span<const Member<T>> members_;
};

// A new IDispatch (one reference for the caller) over `object`, or null for null.
template <typename T>
IDispatch* MakeHostDispatch(std::shared_ptr<T> object, std::span<const Member<T>> members) {
  if (!object) return nullptr;
  return new HostDispatch<T>(std::move(object), members);
}

// The host's own object behind `object`: null for Nothing; throws ComError(DISP_E_TYPEMISMATCH)
// for an object that is not the host's or not of type T.
template <typename T>
std::shared_ptr<T> Unwrap(IDispatch* object) {
  if (object == nullptr) return nullptr;
  ComRef<INativeObject> native;
  std::shared_ptr<T> out;
  if (FAILED(object->QueryInterface(kNativeObjectId, reinterpret_cast<void**>(native.Receive()))) ||
      !native->Extract(typeid(T), &out)) {
    throw ComError(DISP_E_TYPEMISMATCH,
                   std::string("an object that is not a host ") + typeid(T).name());
  }
  return out;
}

}  // namespace platform::windows
