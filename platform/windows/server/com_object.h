#pragma once

// What every COM object of the module shares: its reference count, the module reference it
// holds while alive, and entry points that let no exception out.

#include <windows.h>

#include <objbase.h>

#include <utility>

#include "platform/windows/com/com_error.h"
#include "platform/windows/server/module.h"
#include "platform/windows/server/type_info.h"

namespace platform::windows {

class RefCount {
 public:
  ULONG Add() { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
  // The count after the release; the caller deletes the object at 0.
  ULONG Release() { return static_cast<ULONG>(InterlockedDecrement(&count_)); }

 private:
  LONG count_ = 1;
  ModuleReference module_;
};

// IUnknown of an object of the module: the interfaces it answers come from `Object::Find` (the
// final class; null for an interface it does not answer), its reference count holds a module
// reference, and the last Release deletes it.
template <typename Object, typename Interface>
class UnknownObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = static_cast<Object*>(this)->Find(iid);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.Add(); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = references_.Release();
    if (left == 0) delete static_cast<Object*>(this);
    return left;
  }

 protected:
  // Whatever the interface's own base needs (a dispatch base takes its interface's id).
  template <typename... Arguments>
  explicit UnknownObject(Arguments&&... arguments)
      : Interface(std::forward<Arguments>(arguments)...) {}
  ~UnknownObject() = default;

 private:
  RefCount references_;
};

// Runs `body` and turns any exception into the code an entry point returns.
template <typename Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return ResultOfCurrentException();
  }
}

// IDispatch of `Interface` from its type description: late-bound calls go to this object's
// methods of that interface.
template <typename Interface>
class TypedDispatchInterface : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return dispatch_.GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return dispatch_.GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    return dispatch_.GetIDsOfNames(names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override {
    return dispatch_.Invoke(static_cast<Interface*>(this), member, flags, parameters, result,
                            exception, argument_error);
  }

 protected:
  explicit TypedDispatchInterface(REFIID iid) : dispatch_(iid) {}
  ~TypedDispatchInterface() = default;

 private:
  TypedDispatch dispatch_;
};

// The default interface of a class (a dual interface with no members of its own), kept inside
// the object: its IUnknown is the object's, its IDispatch describes its own (empty) type.
template <typename Interface>
class DefaultInterface final : public TypedDispatchInterface<Interface> {
 public:
  DefaultInterface(IUnknown& outer, REFIID iid)
      : TypedDispatchInterface<Interface>(iid), outer_(outer) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return outer_.QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return outer_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return outer_.Release(); }

 private:
  IUnknown& outer_;
};

// An object of one of the component's classes: its host interface (a dual interface) with the
// late-bound calls of that interface's type description, and the class's default interface
// (dual, with no members) kept inside. IDispatch is the default interface, as for any class of
// the platform.
template <typename Object, typename Host, typename Default>
class ClassObject : public UnknownObject<Object, TypedDispatchInterface<Host>> {
 public:
  ClassObject(REFIID host_iid, REFIID default_iid)
      : UnknownObject<Object, TypedDispatchInterface<Host>>(host_iid),
        host_iid_(host_iid),
        default_iid_(default_iid),
        default_(*this, default_iid) {}

  void* Find(REFIID iid) {
    if (iid == IID_IUnknown || iid == host_iid_) return static_cast<Host*>(this);
    if (iid == IID_IDispatch || iid == default_iid_) return static_cast<Default*>(&default_);
    return nullptr;
  }

 private:
  IID host_iid_;
  IID default_iid_;
  DefaultInterface<Default> default_;
};

// A new object of class `Object` made from `arguments`, handed out as `iid`; the caller's
// reference is the only one when that succeeds, and none is left when it fails.
template <typename Object, typename... Arguments>
HRESULT NewObject(REFIID iid, void** out, Arguments&&... arguments) {
  return Guarded([&] {
    auto* object = new Object(std::forward<Arguments>(arguments)...);
    const HRESULT result = object->QueryInterface(iid, out);
    object->Release();
    return result;
  });
}

}  // namespace platform::windows
