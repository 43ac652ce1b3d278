/*
 * Implements host::IDDDataModel as a component that changes nothing. Every Init call leaves the
 * model and both reference lists untouched. Every Compute call hands back the object pointer it
 * was given, and both validity queries answer true. ExecuteMethodBody runs no builtins and sends
 * nothing. A model paired with it therefore does only its own host-side work, which is what a
 * journal replay needs when it measures the host's side of recorded requests.
 */
#pragma once

// A component that answers every request by leaving the objects as they are: the host side
// alone, for a host model that replays a journal instead of asking a real component.

#include <memory>
#include <string_view>

#include "host/dd_data_model.h"

namespace refhost {

class InertComponent final : public host::IDDDataModel {
 public:
  // Returns null rather than an empty collection, so a caller asking for compiler attributes gets
  // no object at all.
  std::shared_ptr<host::GenericCollection> GetCompilerAttrs() override { return nullptr; }

  // None of the Init calls add to either reference list. A model initialised through this
  // component keeps whatever the lists already held.
  void InitVariables(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {}
  void InitCommands(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {}
  void InitCollections(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {
  }
  void InitMenus(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {}
  void InitEditDisplays(host::ComponentModel&, host::ReferenceList&,
                        host::ReferenceList&) override {}
  void InitMethods(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {}
  void InitRelations(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {}
  void InitArrays(host::ComponentModel&, host::ReferenceList&, host::ReferenceList&) override {}

  // Returns the very pointer passed in, so the object stays as the host built it. Any attributes
  // it has must have come from elsewhere, such as replayed journal calls.
  host::ObjectPtr ComputeArrayAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                    host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeCmdAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                  host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeCollectionAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                         host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeEditDisplayAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                          host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeMenuAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                   host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeMethodAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                     host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeRefreshSpecifier(host::Kernel&, host::ComponentModel&, std::string_view,
                                          host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeUnitSpecifier(host::Kernel&, host::ComponentModel&, std::string_view,
                                       host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeVarAttrs(host::Kernel&, host::ComponentModel&, std::string_view,
                                  host::ObjectPtr& obj) override {
    return obj;
  }
  host::ObjectPtr ComputeWriteAsOneSpecifier(host::Kernel&, host::ComponentModel&, std::string_view,
                                             host::ObjectPtr& obj) override {
    return obj;
  }
  // Does nothing, and the bool argument is not written. The caller reads back whatever value it
  // held before the call.
  void ExecuteMethodBody(host::Kernel&, host::ComponentModel&, std::string_view, host::ObjectPtr&,
                         bool&) override {}
  // Reports every method as valid, whatever its name or object.
  bool ComputeMethodValidity(host::Kernel&, host::ComponentModel&, std::string_view,
                             host::ObjectPtr&) override {
    return true;
  }
  host::ObjectPtr ComputeVarType(host::Kernel&, host::ComponentModel&, std::string_view,
                                 host::ObjectPtr& obj) override {
    return obj;
  }
  // Likewise reports every variable as valid, whatever its name or object.
  bool ComputeVarValidity(host::Kernel&, host::ComponentModel&, std::string_view,
                          host::ObjectPtr&) override {
    return true;
  }
};

}  // namespace refhost
