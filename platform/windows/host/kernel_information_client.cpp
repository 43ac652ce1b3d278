#include "platform/windows/host/component_client.h"

#include "platform/windows/com/com_error.h"
#include "platform/windows/com/com_text.h"

namespace platform::windows {
namespace {

std::string Text(HRESULT (STDMETHODCALLTYPE ::IKernelInformation::*get)(BSTR*),
                 ::IKernelInformation& information, const char* what) {
  Bstr text;
  Check((information.*get)(text.Receive()), what);
  return text.Utf8();
}

class OlePicture final : public host::Picture {
 public:
  explicit OlePicture(ComRef<IPictureDisp> picture) : picture_(std::move(picture)) {
    const ComRef<IPicture> view = picture_.As<IPicture>(IID_IPicture);
    OLE_HANDLE handle = 0;
    if (!view || FAILED(view->get_Handle(&handle))) return;
    ICONINFO icon{};
    if (!GetIconInfo(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)), &icon)) return;
    BITMAP bitmap{};
    if (icon.hbmColor != nullptr && GetObjectW(icon.hbmColor, sizeof bitmap, &bitmap) != 0) {
      width_ = bitmap.bmWidth;
      height_ = bitmap.bmHeight;
      bits_per_pixel_ = bitmap.bmBitsPixel;
    }
    if (icon.hbmColor != nullptr) DeleteObject(icon.hbmColor);
    if (icon.hbmMask != nullptr) DeleteObject(icon.hbmMask);
  }

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  std::int32_t BitsPerPixel() const override { return bits_per_pixel_; }
  std::span<const std::uint8_t> IconFile() const override { return {}; }

 private:
  ComRef<IPictureDisp> picture_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t bits_per_pixel_ = 0;
};

class KernelInformation final : public host::IKernelInformation {
 public:
  explicit KernelInformation(ComRef<::IKernelInformation> information)
      : information_(std::move(information)) {}

  host::PicturePtr ManufacturerIcon() override {
    ComRef<IPictureDisp> picture;
    Check(information_->get_ManufacturerIcon(picture.Receive()), "ManufacturerIcon");
    return PictureOf(std::move(picture));
  }
  std::string ManufacturerName() override {
    return Text(&::IKernelInformation::get_ManufacturerName, *information_.get(),
                "ManufacturerName");
  }
  host::PicturePtr DeviceIcon() override {
    ComRef<IPictureDisp> picture;
    Check(information_->get_DeviceIcon(picture.Receive()), "DeviceIcon");
    return PictureOf(std::move(picture));
  }
  std::string DeviceName() override {
    return Text(&::IKernelInformation::get_DeviceName, *information_.get(), "DeviceName");
  }
  std::string DeviceDescription() override {
    return Text(&::IKernelInformation::get_DeviceDescription, *information_.get(),
                "DeviceDescription");
  }
  std::string ExternalHelpFile() override {
    return Text(&::IKernelInformation::get_ExternalHelpFile, *information_.get(),
                "ExternalHelpFile");
  }
  std::string StdMenuEntry(std::int32_t menu_id) override {
    Bstr text;
    Check(information_->get_StdMenuEntry(menu_id, text.Receive()), "StdMenuEntry");
    return text.Utf8();
  }
  std::string ExtMenuEntry(std::int32_t index) override {
    Bstr text;
    Check(information_->get_ExtMenuEntry(index, text.Receive()), "ExtMenuEntry");
    return text.Utf8();
  }
  void GetExtMenuDescription(std::int32_t index, std::string& application_id, std::string& name,
                             std::string& description) override {
    Bstr application(application_id);
    Bstr entry_name(name);
    Bstr entry_description(description);
    BSTR slots[] = {application.Detach(), entry_name.Detach(), entry_description.Detach()};
    const HRESULT result =
        information_->GetExtMenuDescription(index, &slots[0], &slots[1], &slots[2]);
    application = Bstr::Adopt(slots[0]);
    entry_name = Bstr::Adopt(slots[1]);
    entry_description = Bstr::Adopt(slots[2]);
    Check(result, "GetExtMenuDescription");
    application_id = application.Utf8();
    name = entry_name.Utf8();
    description = entry_description.Utf8();
  }
  std::string ServerPath() override {
    return Text(&::IKernelInformation::get_ServerPath, *information_.get(), "ServerPath");
  }
  std::string ServerName() override {
    return Text(&::IKernelInformation::get_ServerName, *information_.get(), "ServerName");
  }
  std::string GetLocalVersion() override {
    return Text(&::IKernelInformation::get_GetLocalVersion, *information_.get(), "GetLocalVersion");
  }

 private:
  ComRef<::IKernelInformation> information_;
};

}  // namespace

std::unique_ptr<host::IKernelInformation> KernelInformationClient(
    ComRef<::IKernelInformation> information) {
  return std::make_unique<KernelInformation>(std::move(information));
}

host::PicturePtr PictureOf(ComRef<IPictureDisp> picture) {
  if (!picture) return nullptr;
  return std::make_shared<OlePicture>(std::move(picture));
}

}  // namespace platform::windows
