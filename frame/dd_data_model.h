/*
 * Declares the component's data-model entry, the host::IDDDataModel through which the host has
 * item shells registered and then filled, and the free router of method bodies. Each Init method
 * registers the shells of one item kind; each Compute method takes one item's name and the host
 * object to fill, and returns that object's pointer. The class holds no members, so instances are
 * interchangeable and calls share nothing but the Kernel and model they are given.
 */
#pragma once

#include <memory>
#include <string_view>

#include "host/dd_data_model.h"

namespace frame {

// The data-model entry of the component: registers an item shell for every name of every kind
// and routes each request, by exact name, to the engine of the item's kind with the item's
// record. It holds no state: every call works on its arguments and what the Kernel reports.
class DDDataModel final : public host::IDDDataModel {
 public:
  // Returns a new, empty collection on every call.
  std::shared_ptr<host::GenericCollection> GetCompilerAttrs() override;

  // Every Init receives both reference lists; only InitCommands and InitRelations pass theirs on,
  // the other kinds ignore them.
  void InitVariables(host::ComponentModel& model, host::ReferenceList& command_list,
                     host::ReferenceList& relation_list) override;
  void InitCommands(host::ComponentModel& model, host::ReferenceList& command_list,
                    host::ReferenceList& relation_list) override;
  void InitCollections(host::ComponentModel& model, host::ReferenceList& command_list,
                       host::ReferenceList& relation_list) override;
  void InitMenus(host::ComponentModel& model, host::ReferenceList& command_list,
                 host::ReferenceList& relation_list) override;
  // Registers nothing.
  void InitEditDisplays(host::ComponentModel& model, host::ReferenceList& command_list,
                        host::ReferenceList& relation_list) override;
  void InitMethods(host::ComponentModel& model, host::ReferenceList& command_list,
                   host::ReferenceList& relation_list) override;
  void InitRelations(host::ComponentModel& model, host::ReferenceList& command_list,
                     host::ReferenceList& relation_list) override;
  void InitArrays(host::ComponentModel& model, host::ReferenceList& command_list,
                  host::ReferenceList& relation_list) override;

  // In every Compute method, `obj` is the host's object; it is filled in place when the name is in
  // the kind's table and of the kind's class, otherwise left unchanged, and the same pointer is
  // returned either way.
  host::ObjectPtr ComputeArrayAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                    std::string_view name, host::ObjectPtr& obj) override;
  host::ObjectPtr ComputeCmdAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                  std::string_view name, host::ObjectPtr& obj) override;
  host::ObjectPtr ComputeCollectionAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                         std::string_view name, host::ObjectPtr& obj) override;
  // Returns `obj` untouched.
  host::ObjectPtr ComputeEditDisplayAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                          std::string_view name, host::ObjectPtr& obj) override;
  host::ObjectPtr ComputeMenuAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                   std::string_view name, host::ObjectPtr& obj) override;
  host::ObjectPtr ComputeMethodAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                     std::string_view name, host::ObjectPtr& obj) override;
  host::ObjectPtr ComputeRefreshSpecifier(host::Kernel& kernel, host::ComponentModel& model,
                                          std::string_view name, host::ObjectPtr& obj) override;
  // Returns `obj` untouched.
  host::ObjectPtr ComputeUnitSpecifier(host::Kernel& kernel, host::ComponentModel& model,
                                       std::string_view name, host::ObjectPtr& obj) override;
  host::ObjectPtr ComputeVarAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                  std::string_view name, host::ObjectPtr& obj) override;
  // Returns `obj` untouched.
  host::ObjectPtr ComputeWriteAsOneSpecifier(host::Kernel& kernel, host::ComponentModel& model,
                                             std::string_view name, host::ObjectPtr& obj) override;
  // Runs the named method body through RouteMethodBody; `in_abort` is passed on by reference to
  // the runner, which may change it.
  void ExecuteMethodBody(host::Kernel& kernel, host::ComponentModel& model, std::string_view name,
                         host::ObjectPtr& obj, bool& in_abort) override;
  // Computes nothing: answers the Valid() the method object already holds, and false for a null or
  // non-method object.
  bool ComputeMethodValidity(host::Kernel& kernel, host::ComponentModel& model,
                             std::string_view name, host::ObjectPtr& obj) override;
  // Computes every attribute of the variable, exactly as ComputeVarAttrs.
  host::ObjectPtr ComputeVarType(host::Kernel& kernel, host::ComponentModel& model,
                                 std::string_view name, host::ObjectPtr& obj) override;
  // Has the variable's validity computed into the object and then returns it from the object;
  // false when `obj` is not a variable.
  bool ComputeVarValidity(host::Kernel& kernel, host::ComponentModel& model, std::string_view name,
                          host::ObjectPtr& obj) override;
};

// The name routing of ExecuteMethodBody; it goes with every run, as the router of its abort pass.
void RouteMethodBody(host::Kernel& kernel, host::ComponentModel& model, std::string_view name,
                     host::ObjectPtr& obj, bool& in_abort);

}  // namespace frame
