#pragma once

// What every COM object of the module shares: its reference count, the module reference it
// holds while alive, and entry points that let no exception out.

#include <windows.h>

#include <objbase.h>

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

// Runs `body` and turns any exception into the code an entry point returns.
template <typename Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return ResultOfCurrentException();
  }
}

// The default interface of a class (a dual interface with no members of its own), kept inside
// the object: its IUnknown is the object's, its IDispatch describes its own (empty) type.
template <typename Interface>
class DefaultInterface final : public Interface {
 public:
  DefaultInterface(IUnknown& outer, REFIID iid) : outer_(outer), dispatch_(iid) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return outer_.QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return outer_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return outer_.Release(); }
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

 private:
  IUnknown& outer_;
  TypedDispatch dispatch_;
};

}  // namespace platform::windows
