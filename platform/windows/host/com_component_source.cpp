// Where the Windows ddhost gets the component from: the component's COM classes, created by
// program identifier through the registry (the default: the component's own library name), or
// from a DLL by path through its DllGetClassObject.

#include <string>

#include "frame/component_identity.h"
#include "platform/windows/com/com_error.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/host/component_client.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/component_source.h"

namespace ddhost {
namespace {

namespace win = platform::windows;

// The library part of a program identifier: "ZAVQLT_R11530501" of
// "ZAVQLT_R11530501.DDDataModel".
std::string LibraryOf(const std::string& program_id) {
  return program_id.substr(0, program_id.find('.'));
}

template <typename Interface>
win::ComRef<Interface> CreateByProgramId(const std::string& program_id, REFIID iid) {
  CLSID class_id;
  if (FAILED(CLSIDFromProgID(win::Widen(program_id).c_str(), &class_id))) {
    throw ModuleError("no component is registered as " + program_id);
  }
  win::ComRef<Interface> object;
  const HRESULT result = CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, iid,
                                          reinterpret_cast<void**>(object.Receive()));
  if (FAILED(result)) {
    throw ModuleError(win::ComError(result, "creating " + program_id).what());
  }
  return object;
}

class ComComponent final : public Component {
 public:
  ComComponent(win::ComRef<IDDDataModel> data_model, win::ComRef<IKernelInformation> information,
               std::string origin, HMODULE module = nullptr)
      : module_(module),
        data_model_(win::DataModelClient(std::move(data_model))),
        information_(win::KernelInformationClient(std::move(information))),
        origin_(std::move(origin)) {}
  ComComponent(const ComComponent&) = delete;
  ComComponent& operator=(const ComComponent&) = delete;
  ~ComComponent() override {
    data_model_.reset();
    information_.reset();
    if (module_ != nullptr) FreeLibrary(module_);
  }

  host::IDDDataModel& DataModel() override { return *data_model_; }
  host::IKernelInformation* KernelInformation() override { return information_.get(); }
  std::string Origin() const override { return origin_; }

 private:
  HMODULE module_;
  std::unique_ptr<host::IDDDataModel> data_model_;
  std::unique_ptr<host::IKernelInformation> information_;
  std::string origin_;
};

std::unique_ptr<Component> OpenByProgramId(const std::string& program_id) {
  const std::string library = LibraryOf(program_id);
  auto data_model = CreateByProgramId<IDDDataModel>(library + ".DDDataModel", IID_IDDDataModel);
  auto information =
      CreateByProgramId<IKernelInformation>(library + ".KernelInformation", IID_IKernelInformation);
  return std::make_unique<ComComponent>(std::move(data_model), std::move(information),
                                        "program id " + library);
}

template <typename Interface>
win::ComRef<Interface> CreateFromModule(HMODULE module, REFCLSID class_id, REFIID iid) {
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  const auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  if (get == nullptr) throw ModuleError("the module lacks DllGetClassObject");
  win::ComRef<IClassFactory> factory;
  win::Check(get(class_id, IID_IClassFactory, reinterpret_cast<void**>(factory.Receive())),
             "DllGetClassObject");
  win::ComRef<Interface> object;
  win::Check(factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(object.Receive())),
             "CreateInstance");
  return object;
}

std::unique_ptr<Component> OpenByPath(const std::string& path) {
  HMODULE module = LoadLibraryW(win::Widen(path).c_str());
  if (module == nullptr) throw ModuleError(path + ": cannot load the module");
  try {
    auto data_model = CreateFromModule<IDDDataModel>(module, CLSID_DDDataModel, IID_IDDDataModel);
    auto information = CreateFromModule<IKernelInformation>(module, CLSID_KernelInformation,
                                                            IID_IKernelInformation);
    return std::make_unique<ComComponent>(std::move(data_model), std::move(information), path,
                                          module);
  } catch (const win::ComError& error) {
    FreeLibrary(module);
    throw ModuleError(path + ": " + error.what());
  }
}

}  // namespace

std::unique_ptr<Component> OpenComponent(const ModuleChoice& choice) {
  if (!choice.path.empty()) return OpenByPath(choice.path);
  return OpenByProgramId(choice.program_id.empty() ? std::string(frame::identity::kLibraryName)
                                                   : choice.program_id);
}

}  // namespace ddhost
