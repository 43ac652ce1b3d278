#include "platform/windows/host/component_client.h"

#include "platform/windows/com/com_error.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/dispatch/dispatch_client.h"
#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

using Owned = ComRef<IDispatch>;

host::ObjectPtr ItemObjectOf(IDispatch* object) {
  return Unwrap<host::Object>(object);
}

class DataModel final : public host::IDDDataModel {
 public:
  explicit DataModel(ComRef<::IDDDataModel> model) : model_(std::move(model)) {}

  std::shared_ptr<host::GenericCollection> GetCompilerAttrs() override {
    Owned attributes;
    Check(model_->GetCompilerAttrs(attributes.Receive()), "GetCompilerAttrs");
    auto collection = std::make_shared<host::GenericCollection>();
    if (!attributes) return collection;
    const DispatchClient client(attributes);
    const std::int32_t count = client.CallLong(L"Count");
    for (std::int32_t i = 1; i <= count; ++i) {
      collection->Add(client.CallValue(L"Item", std::move(Arguments().Long(i))));
    }
    return collection;
  }

  void InitVariables(host::ComponentModel& m, host::ReferenceList& c,
                     host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitVariables, "InitVariables", m, c, r);
  }
  void InitCommands(host::ComponentModel& m, host::ReferenceList& c,
                    host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitCommands, "InitCommands", m, c, r);
  }
  void InitCollections(host::ComponentModel& m, host::ReferenceList& c,
                       host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitCollections, "InitCollections", m, c, r);
  }
  void InitMenus(host::ComponentModel& m, host::ReferenceList& c, host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitMenus, "InitMenus", m, c, r);
  }
  void InitEditDisplays(host::ComponentModel& m, host::ReferenceList& c,
                        host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitEditDisplays, "InitEditDisplays", m, c, r);
  }
  void InitMethods(host::ComponentModel& m, host::ReferenceList& c,
                   host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitMethods, "InitMethods", m, c, r);
  }
  void InitRelations(host::ComponentModel& m, host::ReferenceList& c,
                     host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitRelations, "InitRelations", m, c, r);
  }
  void InitArrays(host::ComponentModel& m, host::ReferenceList& c,
                  host::ReferenceList& r) override {
    Init(&::IDDDataModel::InitArrays, "InitArrays", m, c, r);
  }

  host::ObjectPtr ComputeArrayAttrs(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                    host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeArrayAttrs, "ComputeArrayAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeCmdAttrs(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                  host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeCmdAttrs, "ComputeCmdAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeCollectionAttrs(host::Kernel& k, host::ComponentModel& m,
                                         std::string_view n, host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeCollectionAttrs, "ComputeCollectionAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeEditDisplayAttrs(host::Kernel& k, host::ComponentModel& m,
                                          std::string_view n, host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeEditDisplayAttrs, "ComputeEditDisplayAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeMenuAttrs(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                   host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeMenuAttrs, "ComputeMenuAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeMethodAttrs(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                     host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeMethodAttrs, "ComputeMethodAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeRefreshSpecifier(host::Kernel& k, host::ComponentModel& m,
                                          std::string_view n, host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeRefreshSpecifier, "ComputeRefreshSpecifier", k, m, n, o);
  }
  host::ObjectPtr ComputeUnitSpecifier(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                       host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeUnitSpecifier, "ComputeUnitSpecifier", k, m, n, o);
  }
  host::ObjectPtr ComputeVarAttrs(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                  host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeVarAttrs, "ComputeVarAttrs", k, m, n, o);
  }
  host::ObjectPtr ComputeWriteAsOneSpecifier(host::Kernel& k, host::ComponentModel& m,
                                             std::string_view n, host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeWriteAsOneSpecifier, "ComputeWriteAsOneSpecifier", k, m,
                   n, o);
  }
  void ExecuteMethodBody(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                         host::ObjectPtr& o, bool& in_abort) override {
    const Owned kernel = Owned::Adopt(OfferKernel(k));
    const Owned model = Owned::Adopt(OfferComponentModel(m));
    Bstr name(n);
    BSTR name_slot = name.get();
    IDispatch* object = OfferItemObject(o);
    VARIANT_BOOL abort = in_abort ? VARIANT_TRUE : VARIANT_FALSE;
    const HRESULT code =
        model_->ExecuteMethodBody(kernel.get(), model.get(), &name_slot, &object, &abort);
    const Owned object_owned = Owned::Adopt(object);
    if (name_slot != name.get()) SysFreeString(name_slot);
    Check(code, "ExecuteMethodBody");
    o = ItemObjectOf(object);
    in_abort = abort != VARIANT_FALSE;
  }
  bool ComputeMethodValidity(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                             host::ObjectPtr& o) override {
    return Validity(&::IDDDataModel::ComputeMethodValidity, "ComputeMethodValidity", k, m, n, o);
  }
  host::ObjectPtr ComputeVarType(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                                 host::ObjectPtr& o) override {
    return Compute(&::IDDDataModel::ComputeVarType, "ComputeVarType", k, m, n, o);
  }
  bool ComputeVarValidity(host::Kernel& k, host::ComponentModel& m, std::string_view n,
                          host::ObjectPtr& o) override {
    return Validity(&::IDDDataModel::ComputeVarValidity, "ComputeVarValidity", k, m, n, o);
  }

 private:
  using InitCall = HRESULT (STDMETHODCALLTYPE ::IDDDataModel::*)(IDispatch*, IDispatch*,
                                                                 IDispatch*);
  using ComputeCall = HRESULT (STDMETHODCALLTYPE ::IDDDataModel::*)(IDispatch*, IDispatch*, BSTR*,
                                                                    IDispatch**, IDispatch**);
  using ValidityCall = HRESULT (STDMETHODCALLTYPE ::IDDDataModel::*)(IDispatch*, IDispatch*, BSTR*,
                                                                     IDispatch**, VARIANT_BOOL*);

  void Init(InitCall call, const char* what, host::ComponentModel& m, host::ReferenceList& c,
            host::ReferenceList& r) {
    const Owned model = Owned::Adopt(OfferComponentModel(m));
    const Owned commands = Owned::Adopt(OfferReferenceList(c));
    const Owned relations = Owned::Adopt(OfferReferenceList(r));
    Check((model_.get()->*call)(model.get(), commands.get(), relations.get()), what);
  }

  host::ObjectPtr Compute(ComputeCall call, const char* what, host::Kernel& k,
                          host::ComponentModel& m, std::string_view n, host::ObjectPtr& o) {
    const Owned kernel = Owned::Adopt(OfferKernel(k));
    const Owned model = Owned::Adopt(OfferComponentModel(m));
    Bstr name(n);
    BSTR name_slot = name.get();
    IDispatch* object = OfferItemObject(o);
    IDispatch* result = nullptr;
    const HRESULT code =
        (model_.get()->*call)(kernel.get(), model.get(), &name_slot, &object, &result);
    const Owned object_owned = Owned::Adopt(object);
    const Owned result_owned = Owned::Adopt(result);
    if (name_slot != name.get()) SysFreeString(name_slot);
    Check(code, what);
    o = ItemObjectOf(object);
    return ItemObjectOf(result);
  }

  bool Validity(ValidityCall call, const char* what, host::Kernel& k, host::ComponentModel& m,
                std::string_view n, host::ObjectPtr& o) {
    const Owned kernel = Owned::Adopt(OfferKernel(k));
    const Owned model = Owned::Adopt(OfferComponentModel(m));
    Bstr name(n);
    BSTR name_slot = name.get();
    IDispatch* object = OfferItemObject(o);
    VARIANT_BOOL valid = VARIANT_FALSE;
    const HRESULT code =
        (model_.get()->*call)(kernel.get(), model.get(), &name_slot, &object, &valid);
    const Owned object_owned = Owned::Adopt(object);
    if (name_slot != name.get()) SysFreeString(name_slot);
    Check(code, what);
    o = ItemObjectOf(object);
    return valid != VARIANT_FALSE;
  }

  ComRef<::IDDDataModel> model_;
};

}  // namespace

std::unique_ptr<host::IDDDataModel> DataModelClient(ComRef<::IDDDataModel> data_model) {
  return std::make_unique<DataModel>(std::move(data_model));
}

}  // namespace platform::windows
