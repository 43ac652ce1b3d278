/*
 * Wraps a copy of a host::GenericCollection as a late-bound IDispatch object that has no type
 * information and answers two members by hand. GetIDsOfNames maps the names to the fixed DISPIDs
 * below, and Invoke serves them: Count as a VT_I4, and Item(position) as the value of the entry at
 * that 1-based position. UnknownObject supplies the reference count, so NewCompilerAttributes
 * hands out the single starting reference.
 */
#include "platform/windows/server/compiler_attributes.h"

#include <cwchar>

#include "platform/windows/com/com_variant.h"
#include "platform/windows/server/com_object.h"

namespace platform::windows {
namespace {

// Item is the value member, so a client that calls the object itself with one argument, as in
// attrs(2), reaches Item.
constexpr DISPID kItem = DISPID_VALUE;
constexpr DISPID kCount = 1;

class CompilerAttributes final : public UnknownObject<CompilerAttributes, IDispatch> {
 public:
  explicit CompilerAttributes(host::GenericCollection collection)
      : collection_(std::move(collection)) {}

  void* Find(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IDispatch) return static_cast<IDispatch*>(this);
    return nullptr;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override {
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    HRESULT result = S_OK;
    // Every slot starts as DISPID_UNKNOWN and only the first name is looked up, so further names
    // (argument names) stay unknown: {"Item", "x"} gives {kItem, DISPID_UNKNOWN} and
    // DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    // _wcsicmp makes the match case-insensitive, so "count" finds kCount.
    if (_wcsicmp(names[0], L"Item") == 0) {
      ids[0] = kItem;
    } else if (_wcsicmp(names[0], L"Count") == 0) {
      ids[0] = kCount;
    } else {
      result = DISP_E_UNKNOWNNAME;
    }
    return count > 1 ? DISP_E_UNKNOWNNAME : result;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    return Guarded([&]() -> HRESULT {
      // A call with neither the method bit nor the property-get bit, such as a property put, is
      // refused; either bit reaches the same code.
      if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
      if (parameters == nullptr) return E_INVALIDARG;
      if (member == kCount) {
        if (parameters->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        if (result != nullptr) {
          VariantInit(result);
          V_VT(result) = VT_I4;
          V_I4(result) = static_cast<LONG>(collection_.Count());
        }
        return S_OK;
      }
      if (member != kItem) return DISP_E_MEMBERNOTFOUND;
      if (parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      VARIANT position;
      VariantInit(&position);
      // The argument is coerced, so a VT_BSTR "2" or a VT_R8 2.0 both become 2; a value that
      // cannot be converted is reported as a type mismatch.
      if (FAILED(VariantChangeType(&position, &parameters->rgvarg[0], 0, VT_I4))) {
        return DISP_E_TYPEMISMATCH;
      }
      const LONG index = V_I4(&position);
      // Positions run from 1 to Count: with 3 items, position 3 reads Items()[2], while 0 or 4
      // give DISP_E_BADINDEX.
      if (index < 1 || static_cast<std::size_t>(index) > collection_.Count()) {
        return DISP_E_BADINDEX;
      }
      if (result != nullptr) {
        ToComVariant(collection_.Items()[static_cast<std::size_t>(index) - 1].second, *result);
      }
      return S_OK;
    });
  }

 private:
  host::GenericCollection collection_;
};

}  // namespace

IDispatch* NewCompilerAttributes(const host::GenericCollection& collection) {
  // The object starts with a count of one, and that reference becomes the caller's.
  return new CompilerAttributes(collection);
}

}  // namespace platform::windows
