// KernelInformation as a COM object: IKernelInformation over the component's own
// KernelInformation, which gets the module's folder and its icons as OLE pictures.

#include <new>

#include "frame/kernel_information.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/server/com_object.h"
#include "platform/windows/server/component_objects.h"
#include "platform/windows/server/icon_picture.h"
#include "platform/windows/server/interfaces.h"

namespace platform::windows {
namespace {

// Passed to KernelInformation as its icon loader; it yields null when the group cannot be loaded.
host::PicturePtr LoadIcon(std::uint16_t icon_group) {
  return IconPicture::Load(icon_group);
}

// The text goes out as a new BSTR that the caller then owns.
HRESULT ReturnText(BSTR* result, const std::string& text) {
  if (result == nullptr) return E_POINTER;
  *result = NewBstr(text);
  return S_OK;
}

// Only pictures made by IconPicture carry an OLE picture; a null picture or one of another kind
// yields a null result with S_OK.
HRESULT ReturnPicture(IPictureDisp** result, const host::PicturePtr& picture) {
  if (result == nullptr) return E_POINTER;
  const auto* icon = dynamic_cast<const IconPicture*>(picture.get());
  *result = icon != nullptr ? icon->NewReference() : nullptr;
  return S_OK;
}

// An in/out text written back only when the component changed it, so that a text it leaves
// alone reaches the host exactly as the host passed it.
class InOutText {
 public:
  // The BSTR is read at construction, so the caller must already have checked the pointer;
  // original_ keeps the text to compare against in WriteBack.
  explicit InOutText(BSTR* text) : text_(text), value_(Bstr::ToUtf8(*text)), original_(value_) {}
  std::string& value() { return value_; }
  void WriteBack() {
    if (value_ == original_) return;
    // The new string is made before the old one is freed, so a failure in NewBstr leaves the
    // caller's string in place.
    BSTR replacement = NewBstr(value_);
    SysFreeString(*text_);
    *text_ = replacement;
  }

 private:
  BSTR* text_;
  std::string value_;
  std::string original_;
};

class KernelInformationObject final
    : public ClassObject<KernelInformationObject, IKernelInformation, _KernelInformation> {
 public:
  // The component is given the module's folder as narrow text and LoadIcon, through which it gets
  // its icons.
  KernelInformationObject()
      : ClassObject(IID_IKernelInformation, IID__KernelInformation),
        information_(Narrow(ModuleFolder()), &LoadIcon) {}

  // IKernelInformation.
  HRESULT STDMETHODCALLTYPE get_ManufacturerIcon(IPictureDisp** result) override {
    // Each getter runs inside Guarded, so an exception from the component becomes the HRESULT of
    // the call.
    return Guarded([&] { return ReturnPicture(result, information_.ManufacturerIcon()); });
  }
  HRESULT STDMETHODCALLTYPE get_ManufacturerName(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.ManufacturerName()); });
  }
  HRESULT STDMETHODCALLTYPE get_DeviceIcon(IPictureDisp** result) override {
    return Guarded([&] { return ReturnPicture(result, information_.DeviceIcon()); });
  }
  HRESULT STDMETHODCALLTYPE get_DeviceName(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.DeviceName()); });
  }
  HRESULT STDMETHODCALLTYPE get_DeviceDescription(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.DeviceDescription()); });
  }
  HRESULT STDMETHODCALLTYPE get_ExternalHelpFile(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.ExternalHelpFile()); });
  }
  HRESULT STDMETHODCALLTYPE get_StdMenuEntry(LONG menu_id, BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.StdMenuEntry(menu_id)); });
  }
  HRESULT STDMETHODCALLTYPE get_ExtMenuEntry(LONG index, BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.ExtMenuEntry(index)); });
  }
  HRESULT STDMETHODCALLTYPE GetExtMenuDescription(LONG index, BSTR* application_id, BSTR* name,
                                                  BSTR* description) override {
    return Guarded([&] {
      // All three pointers are checked before InOutText dereferences them.
      if (application_id == nullptr || name == nullptr || description == nullptr) {
        return E_POINTER;
      }
      InOutText application(application_id);
      InOutText entry_name(name);
      InOutText entry_description(description);
      information_.GetExtMenuDescription(index, application.value(), entry_name.value(),
                                         entry_description.value());
      // Each text is written back only after the component returns, and one it left unchanged
      // keeps the caller's own BSTR.
      application.WriteBack();
      entry_name.WriteBack();
      entry_description.WriteBack();
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_ServerPath(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.ServerPath()); });
  }
  HRESULT STDMETHODCALLTYPE get_ServerName(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.ServerName()); });
  }
  HRESULT STDMETHODCALLTYPE get_GetLocalVersion(BSTR* result) override {
    return Guarded([&] { return ReturnText(result, information_.GetLocalVersion()); });
  }

 private:
  // The component's KernelInformation, made with this object and read by every getter above.
  frame::KernelInformation information_;
};

}  // namespace

// NewObject returns the object as iid with the only reference, or leaves no object when that
// interface is not answered.
HRESULT CreateKernelInformationObject(REFIID iid, void** out) {
  return NewObject<KernelInformationObject>(iid, out);
}

}  // namespace platform::windows
