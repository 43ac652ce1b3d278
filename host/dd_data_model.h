/*
 * Declares the interface the component implements for the host, in two groups. Each of the eight
 * Init… operations handles one kind of item and takes the ComponentModel together with two
 * ReferenceLists, the command list and the relation list. The Compute… operations work on one item
 * at a time: given the Kernel for lookups, the model and an item name, each fills or judges one
 * object. ExecuteMethodBody runs a method body, and GetCompilerAttrs returns a keyed collection of
 * values.
 */
#pragma once

// IDDDataModel: the host interface through which the host builds its picture of the device.
// Operations are in the order of the interface's slots.

#include <memory>
#include <string_view>

#include "host/generic_collection.h"
#include "host/item_model.h"

namespace host {

class IDDDataModel {
 public:
  virtual ~IDDDataModel() = default;

  // The result is a GenericCollection: values kept in insertion order, each with an optional key
  // that defaults to empty.
  virtual std::shared_ptr<GenericCollection> GetCompilerAttrs() = 0;

  virtual void InitVariables(ComponentModel& model, ReferenceList& command_list,
                             ReferenceList& relation_list) = 0;
  virtual void InitCommands(ComponentModel& model, ReferenceList& command_list,
                            ReferenceList& relation_list) = 0;
  virtual void InitCollections(ComponentModel& model, ReferenceList& command_list,
                               ReferenceList& relation_list) = 0;
  virtual void InitMenus(ComponentModel& model, ReferenceList& command_list,
                         ReferenceList& relation_list) = 0;
  virtual void InitEditDisplays(ComponentModel& model, ReferenceList& command_list,
                                ReferenceList& relation_list) = 0;
  virtual void InitMethods(ComponentModel& model, ReferenceList& command_list,
                           ReferenceList& relation_list) = 0;
  virtual void InitRelations(ComponentModel& model, ReferenceList& command_list,
                             ReferenceList& relation_list) = 0;
  virtual void InitArrays(ComponentModel& model, ReferenceList& command_list,
                          ReferenceList& relation_list) = 0;

  // Each Compute… operation fills `obj` in place when `name` is an item of its kind and `obj`
  // is an object of that kind, stores the result in `obj` and returns it.
  virtual ObjectPtr ComputeArrayAttrs(Kernel& kernel, ComponentModel& model, std::string_view name,
                                      ObjectPtr& obj) = 0;
  // Of the shown classes, Command, Menu, Method, Collection, ItemArray and RefreshRelation derive
  // from Object, so obj can be checked with std::dynamic_pointer_cast against the class its kind
  // names; a null cast means the kind does not match.
  virtual ObjectPtr ComputeCmdAttrs(Kernel& kernel, ComponentModel& model, std::string_view name,
                                    ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeCollectionAttrs(Kernel& kernel, ComponentModel& model,
                                           std::string_view name, ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeEditDisplayAttrs(Kernel& kernel, ComponentModel& model,
                                            std::string_view name, ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeMenuAttrs(Kernel& kernel, ComponentModel& model, std::string_view name,
                                     ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeMethodAttrs(Kernel& kernel, ComponentModel& model, std::string_view name,
                                       ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeRefreshSpecifier(Kernel& kernel, ComponentModel& model,
                                            std::string_view name, ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeUnitSpecifier(Kernel& kernel, ComponentModel& model,
                                         std::string_view name, ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeVarAttrs(Kernel& kernel, ComponentModel& model, std::string_view name,
                                    ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeWriteAsOneSpecifier(Kernel& kernel, ComponentModel& model,
                                               std::string_view name, ObjectPtr& obj) = 0;
  // Returns nothing. The body reaches the host through model.GetBuiltins(obj, name), the builtins
  // for this one run, and in_abort is a reference through which the body can report back.
  virtual void ExecuteMethodBody(Kernel& kernel, ComponentModel& model, std::string_view name,
                                 ObjectPtr& obj, bool& in_abort) = 0;
  // Unlike the Compute…Attrs operations, this returns a bool instead of filling obj.
  virtual bool ComputeMethodValidity(Kernel& kernel, ComponentModel& model, std::string_view name,
                                     ObjectPtr& obj) = 0;
  virtual ObjectPtr ComputeVarType(Kernel& kernel, ComponentModel& model, std::string_view name,
                                   ObjectPtr& obj) = 0;
  virtual bool ComputeVarValidity(Kernel& kernel, ComponentModel& model, std::string_view name,
                                  ObjectPtr& obj) = 0;
};

}  // namespace host
