// DDDataModel as a COM object: IDDDataModel over the component's own DDDataModel. The host's
// objects arrive as IDispatch and reach the component through the adapters of host/.

#include <memory>

#include "frame/dd_data_model.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/dispatch/dispatch_client.h"
#include "platform/windows/dispatch/host_adapters.h"
#include "platform/windows/server/com_object.h"
#include "platform/windows/server/compiler_attributes.h"
#include "platform/windows/server/component_objects.h"
#include "platform/windows/server/interfaces.h"
#include "platform/windows/server/missing_host_objects.h"

namespace platform::windows {
namespace {

using Compute = host::ObjectPtr (host::IDDDataModel::*)(host::Kernel&, host::ComponentModel&,
                                                        std::string_view, host::ObjectPtr&);
using Validity = bool (host::IDDDataModel::*)(host::Kernel&, host::ComponentModel&,
                                              std::string_view, host::ObjectPtr&);
using Init = void (host::IDDDataModel::*)(host::ComponentModel&, host::ReferenceList&,
                                          host::ReferenceList&);

// The host objects of one call, adapted for the component.
struct CallObjects {
  // Each host object is adapted for the component; an adapter may yield null, which the two
  // accessors below cover.
  CallObjects(IDispatch* kernel_object, IDispatch* model_object)
      : kernel(AdaptKernel(Dispatch::Share(kernel_object))),
        model(AdaptComponentModel(Dispatch::Share(model_object))) {}
  // When the kernel could not be adapted, the component gets MissingKernel() in its place, so it
  // never works through a null reference.
  host::Kernel& Kernel() { return kernel ? *kernel : MissingKernel(); }
  host::ComponentModel& Model() { return model ? *model : MissingComponentModel(); }

  std::unique_ptr<host::Kernel> kernel;
  // Both adapters are owned here and freed when the call returns, so adapted host objects live
  // only for that one call.
  std::unique_ptr<host::ComponentModel> model;
};

// Hands `object` back through an in/out parameter, replacing what is there only when it is
// another object.
void StoreObject(IDispatch** slot, const host::ObjectPtr& object) {
  IDispatch* replacement = DispatchOf(object);
  // Same object: the caller's reference stays as it was, with no AddRef/Release pair.
  if (replacement == *slot) return;
  // The new object's reference is taken before the old one is released, and the slot then holds
  // exactly one reference, as an in/out parameter expects.
  if (replacement != nullptr) replacement->AddRef();
  if (*slot != nullptr) (*slot)->Release();
  *slot = replacement;
}

IDispatch* NewReference(const host::ObjectPtr& object) {
  // The caller receives its own reference, or null when the component's answer has no host object
  // behind it.
  IDispatch* dispatch = DispatchOf(object);
  if (dispatch != nullptr) dispatch->AddRef();
  return dispatch;
}

// Each entry point adapts the host's arguments, calls the same-named member of model_ and hands
// the results back; the Init, Compute and Validity families go through RunInit, RunCompute and
// RunValidity, which differ per method only in the member pointer and the item kind.
class DDDataModelObject final : public ClassObject<DDDataModelObject, IDDDataModel, _DDDataModel> {
 public:
  // IDDDataModel is the host interface and _DDDataModel the default one; ClassObject answers both
  // ids.
  DDDataModelObject() : ClassObject(IID_IDDDataModel, IID__DDDataModel) {}

  // The component's compiler attributes are copied into a new CompilerAttributes object whose
  // starting reference goes to the caller.
  HRESULT STDMETHODCALLTYPE GetCompilerAttrs(IDispatch** result) override {
    return Guarded([&] {
      if (result == nullptr) return E_POINTER;
      *result = NewCompilerAttributes(*model_.GetCompilerAttrs());
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE InitVariables(IDispatch* model, IDispatch* commands,
                                          IDispatch* relations) override {
    // All eight Init methods take the model and two reference lists, and none takes a kernel.
    return RunInit(&host::IDDDataModel::InitVariables, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitCommands(IDispatch* model, IDispatch* commands,
                                         IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitCommands, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitCollections(IDispatch* model, IDispatch* commands,
                                            IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitCollections, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitMenus(IDispatch* model, IDispatch* commands,
                                      IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitMenus, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitEditDisplays(IDispatch* model, IDispatch* commands,
                                             IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitEditDisplays, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitMethods(IDispatch* model, IDispatch* commands,
                                        IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitMethods, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitRelations(IDispatch* model, IDispatch* commands,
                                          IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitRelations, model, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitArrays(IDispatch* model, IDispatch* commands,
                                       IDispatch* relations) override {
    return RunInit(&host::IDDDataModel::InitArrays, model, commands, relations);
  }

  HRESULT STDMETHODCALLTYPE ComputeArrayAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                              IDispatch** obj, IDispatch** result) override {
    // Each Compute method fixes the kind its in/out object is adapted as; here an array item.
    return RunCompute(&host::IDDDataModel::ComputeArrayAttrs, host::ItemKind::ItemArray, kernel,
                      model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeCmdAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                            IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeCmdAttrs, host::ItemKind::Command, kernel, model,
                      name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeCollectionAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                                   IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeCollectionAttrs, host::ItemKind::Collection,
                      kernel, model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeEditDisplayAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                                    IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeEditDisplayAttrs, host::ItemKind::EditDisplay,
                      kernel, model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeMenuAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                             IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeMenuAttrs, host::ItemKind::Menu, kernel, model,
                      name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeMethodAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                               IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeMethodAttrs, host::ItemKind::Method, kernel,
                      model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeRefreshSpecifier(IDispatch* kernel, IDispatch* model, BSTR* name,
                                                    IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeRefreshSpecifier, host::ItemKind::RefreshRelation,
                      kernel, model, name, obj, result);
  }
  // The device has no unit or write-as-one relations; the host's classes for them are not
  // known here, so the object is taken as one of no kind.
  HRESULT STDMETHODCALLTYPE ComputeUnitSpecifier(IDispatch* kernel, IDispatch* model, BSTR* name,
                                                 IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeUnitSpecifier, host::ItemKind::EditDisplay,
                      kernel, model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarAttrs(IDispatch* kernel, IDispatch* model, BSTR* name,
                                            IDispatch** obj, IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeVarAttrs, host::ItemKind::Variable, kernel, model,
                      name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeWriteAsOneSpecifier(IDispatch* kernel, IDispatch* model,
                                                       BSTR* name, IDispatch** obj,
                                                       IDispatch** result) override {
    return RunCompute(&host::IDDDataModel::ComputeWriteAsOneSpecifier, host::ItemKind::EditDisplay,
                      kernel, model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ExecuteMethodBody(IDispatch* kernel, IDispatch* model, BSTR* name,
                                              IDispatch** obj, VARIANT_BOOL* in_abort) override {
    return Guarded([&] {
      // name, obj and in_abort are all dereferenced below, so each is checked first.
      if (name == nullptr || obj == nullptr || in_abort == nullptr) return E_POINTER;
      CallObjects objects(kernel, model);
      host::ObjectPtr item = AdaptItemObject(Dispatch::Share(*obj), host::ItemKind::Method);
      // The flag is read before the call and written back only if the component changed it, so an
      // unchanged flag reaches the host exactly as it was passed.
      bool abort = *in_abort != VARIANT_FALSE;
      const bool abort_before = abort;
      model_.ExecuteMethodBody(objects.Kernel(), objects.Model(), Bstr::ToUtf8(*name), item, abort);
      // The component may have replaced the item, and StoreObject puts any replacement into the
      // caller's slot.
      StoreObject(obj, item);
      if (abort != abort_before) *in_abort = ToVariantBool(abort);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE ComputeMethodValidity(IDispatch* kernel, IDispatch* model, BSTR* name,
                                                  IDispatch** obj, VARIANT_BOOL* result) override {
    // Validity answers come back as VARIANT_BOOL through RunValidity.
    return RunValidity(&host::IDDDataModel::ComputeMethodValidity, host::ItemKind::Method, kernel,
                       model, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarType(IDispatch* kernel, IDispatch* model, BSTR* name,
                                           IDispatch** obj, IDispatch** result) override {
    // ComputeVarType shares RunCompute and the Variable kind with ComputeVarAttrs.
    return RunCompute(&host::IDDDataModel::ComputeVarType, host::ItemKind::Variable, kernel, model,
                      name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarValidity(IDispatch* kernel, IDispatch* model, BSTR* name,
                                               IDispatch** obj, VARIANT_BOOL* result) override {
    return RunValidity(&host::IDDDataModel::ComputeVarValidity, host::ItemKind::Variable, kernel,
                       model, name, obj, result);
  }

 private:
  // The Init family has no kernel argument, so CallObjects is given null for it and Kernel() is
  // never read here.
  HRESULT RunInit(Init init, IDispatch* model, IDispatch* commands, IDispatch* relations) {
    return Guarded([&] {
      CallObjects objects(nullptr, model);
      const host::ReferenceListPtr command_list = AdaptReferenceList(Dispatch::Share(commands));
      // A list that cannot be adapted is replaced by MissingReferenceList(), as CallObjects does
      // for the kernel and model.
      const host::ReferenceListPtr relation_list = AdaptReferenceList(Dispatch::Share(relations));
      (model_.*init)(objects.Model(), command_list ? *command_list : MissingReferenceList(),
                     relation_list ? *relation_list : MissingReferenceList());
      return S_OK;
    });
  }

  // The steps run in order: check the pointers, clear the result, adapt the host objects, run the
  // member, write back the possibly replaced item, then hand out a new reference to the member's
  // answer.
  HRESULT RunCompute(Compute compute, host::ItemKind kind, IDispatch* kernel, IDispatch* model,
                     BSTR* name, IDispatch** obj, IDispatch** result) {
    return Guarded([&] {
      // *result is cleared right after the checks and before any step that can throw, so when
      // Guarded turns an exception into an HRESULT the caller finds null rather than what it
      // passed in.
      if (name == nullptr || obj == nullptr || result == nullptr) return E_POINTER;
      *result = nullptr;
      CallObjects objects(kernel, model);
      host::ObjectPtr item = AdaptItemObject(Dispatch::Share(*obj), kind);
      // The name reaches the component as UTF-8; item is passed by reference so the component can
      // replace it, and filled is what it returns.
      const host::ObjectPtr filled =
          (model_.*compute)(objects.Kernel(), objects.Model(), Bstr::ToUtf8(*name), item);
      // The slot and *result each end with their own reference, so when filled is the item itself
      // the host holds it twice.
      StoreObject(obj, item);
      *result = NewReference(filled);
      return S_OK;
    });
  }

  HRESULT RunValidity(Validity validity, host::ItemKind kind, IDispatch* kernel, IDispatch* model,
                      BSTR* name, IDispatch** obj, VARIANT_BOOL* result) {
    return Guarded([&] {
      // Unlike RunCompute, nothing is written to *result until the member returns, so after an
      // exception it keeps what the caller passed.
      if (name == nullptr || obj == nullptr || result == nullptr) return E_POINTER;
      CallObjects objects(kernel, model);
      host::ObjectPtr item = AdaptItemObject(Dispatch::Share(*obj), kind);
      const bool valid =
          (model_.*validity)(objects.Kernel(), objects.Model(), Bstr::ToUtf8(*name), item);
      StoreObject(obj, item);
      *result = ToVariantBool(valid);
      return S_OK;
    });
  }

  // The component's own data model, made with this object; every entry point calls into it, and it
  // lives until the last Release deletes the object.
  frame::DDDataModel model_;
};

}  // namespace

// NewObject returns the object as iid with the only reference, or leaves no object when that
// interface is not answered.
HRESULT CreateDDDataModelObject(REFIID iid, void** out) {
  return NewObject<DDDataModelObject>(iid, out);
}

}  // namespace platform::windows
