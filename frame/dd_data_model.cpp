/*
 * Routes each data-model call from the host to the engine of one item kind. The Init calls hand
 * Register every name in a kind's table, with a factory that makes a new host object of that kind;
 * commands and relations also hand over a reference list. The Compute calls go through Route,
 * which looks the name up in the kind's table, casts the object to the kind's host class, lets the
 * kind's engine fill it and returns the same pointer. Edit displays, unit specifiers and
 * write-as-one specifiers are neither registered nor computed. Method bodies run through
 * RouteMethodBody, which passes itself on so that nested runs are routed the same way.
 */
#include "frame/dd_data_model.h"

#include "frame/kind_tables.h"
#include "frame/registration.h"
#include "host/host_classes.h"
#include "variables/variable_engine.h"

namespace frame {
namespace {

// Runs `fill` with the record named `name` and `obj` seen as the kind's host class. A name of
// another kind, or an object of another class, leaves `obj` as it is.
template <typename Object, typename Record, typename Fill>
host::ObjectPtr Route(const KindTable<Record>& table, std::string_view name, host::ObjectPtr& obj,
                      Fill fill) {
  // A name missing from this kind's table runs nothing, so a request for an item of another kind
  // leaves the object as it came.
  if (const Record* record = table.Find(name)) {
    // dynamic_pointer_cast gives null for a null object or one of another class, and then the
    // engine is not called.
    if (const auto typed = std::dynamic_pointer_cast<Object>(obj)) fill(*record, *typed);
  }
  // The pointer the host passed comes back whether or not it was filled; engines fill the object
  // in place.
  return obj;
}

}  // namespace

// The component declares no compiler attributes: each call returns a new, empty collection.
std::shared_ptr<host::GenericCollection> DDDataModel::GetCompilerAttrs() {
  return std::make_shared<host::GenericCollection>();
}

void DDDataModel::InitVariables(host::ComponentModel& model, host::ReferenceList&,
                                host::ReferenceList&) {
  // Only the names and a factory are passed here; the two reference lists go to Register only for
  // commands and relations.
  Register(model, VariableTable().names(), host::ItemKind::Variable,
           [&] { return model.Classes().NewVariable(); });
}

void DDDataModel::InitCommands(host::ComponentModel& model, host::ReferenceList& command_list,
                               host::ReferenceList&) {
  // Commands hand over the command list, the second list argument; their relation list stays
  // unused.
  Register(
      model, CommandTable().names(), host::ItemKind::Command,
      [&] { return model.Classes().NewCommand(); }, &command_list);
}

void DDDataModel::InitCollections(host::ComponentModel& model, host::ReferenceList&,
                                  host::ReferenceList&) {
  Register(model, CollectionTable().names(), host::ItemKind::Collection,
           [&] { return model.Classes().NewCollection(); });
}

void DDDataModel::InitMenus(host::ComponentModel& model, host::ReferenceList&,
                            host::ReferenceList&) {
  Register(model, MenuTable().names(), host::ItemKind::Menu,
           [&] { return model.Classes().NewMenu(); });
}

// Edit displays register nothing, and ComputeEditDisplayAttrs hands their objects back untouched.
void DDDataModel::InitEditDisplays(host::ComponentModel&, host::ReferenceList&,
                                   host::ReferenceList&) {}

void DDDataModel::InitMethods(host::ComponentModel& model, host::ReferenceList&,
                              host::ReferenceList&) {
  Register(model, MethodTable().names(), host::ItemKind::Method,
           [&] { return model.Classes().NewMethod(); });
}

void DDDataModel::InitRelations(host::ComponentModel& model, host::ReferenceList&,
                                host::ReferenceList& relation_list) {
  // Relations hand over the relation list, the third list argument, which every other kind leaves
  // alone.
  Register(
      model, RelationTable().names(), host::ItemKind::RefreshRelation,
      [&] { return model.Classes().NewRefreshRelation(); }, &relation_list);
}

void DDDataModel::InitArrays(host::ComponentModel& model, host::ReferenceList&,
                             host::ReferenceList&) {
  Register(model, ItemArrayTable().names(), host::ItemKind::ItemArray,
           [&] { return model.Classes().NewItemArray(); });
}

host::ObjectPtr DDDataModel::ComputeArrayAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                               std::string_view name, host::ObjectPtr& obj) {
  return Route<host::ItemArray>(ItemArrayTable(), name, obj, [&](const auto& record, auto& array) {
    presentation::ComputeItemArray(record, kernel, model, array);
  });
}

host::ObjectPtr DDDataModel::ComputeCmdAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                             std::string_view name, host::ObjectPtr& obj) {
  return Route<host::Command>(CommandTable(), name, obj, [&](const auto& record, auto& command) {
    hart::ComputeCommand(record, kernel, model, command);
  });
}

host::ObjectPtr DDDataModel::ComputeCollectionAttrs(host::Kernel& kernel,
                                                    host::ComponentModel& model,
                                                    std::string_view name, host::ObjectPtr& obj) {
  return Route<host::Collection>(
      CollectionTable(), name, obj, [&](const auto& record, auto& collection) {
        presentation::ComputeCollection(record, kernel, model, collection);
      });
}

host::ObjectPtr DDDataModel::ComputeEditDisplayAttrs(host::Kernel&, host::ComponentModel&,
                                                     std::string_view, host::ObjectPtr& obj) {
  // No engine computes edit displays: the object is returned as passed.
  return obj;
}

host::ObjectPtr DDDataModel::ComputeMenuAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                              std::string_view name, host::ObjectPtr& obj) {
  return Route<host::Menu>(MenuTable(), name, obj, [&](const auto& record, auto& menu) {
    presentation::ComputeMenu(record, kernel, model, menu);
  });
}

host::ObjectPtr DDDataModel::ComputeMethodAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                                std::string_view name, host::ObjectPtr& obj) {
  return Route<host::Method>(MethodTable(), name, obj, [&](const auto& record, auto& method) {
    methods::ComputeMethodAttributes(record, kernel, model, method);
  });
}

host::ObjectPtr DDDataModel::ComputeRefreshSpecifier(host::Kernel& kernel,
                                                     host::ComponentModel& model,
                                                     std::string_view name, host::ObjectPtr& obj) {
  return Route<host::RefreshRelation>(
      RelationTable(), name, obj, [&](const auto& record, auto& relation) {
        presentation::ComputeRelation(record, kernel, model, relation);
      });
}

host::ObjectPtr DDDataModel::ComputeUnitSpecifier(host::Kernel&, host::ComponentModel&,
                                                  std::string_view, host::ObjectPtr& obj) {
  // No engine computes unit specifiers: the object is returned as passed.
  return obj;
}

host::ObjectPtr DDDataModel::ComputeVarAttrs(host::Kernel& kernel, host::ComponentModel& model,
                                             std::string_view name, host::ObjectPtr& obj) {
  return Route<host::Variable>(VariableTable(), name, obj, [&](const auto& record, auto& variable) {
    variables::ComputeAttributes(record, kernel, model, variable);
  });
}

host::ObjectPtr DDDataModel::ComputeWriteAsOneSpecifier(host::Kernel&, host::ComponentModel&,
                                                        std::string_view, host::ObjectPtr& obj) {
  // No engine computes write-as-one specifiers: the object is returned as passed.
  return obj;
}

void DDDataModel::ExecuteMethodBody(host::Kernel& kernel, host::ComponentModel& model,
                                    std::string_view name, host::ObjectPtr& obj, bool& in_abort) {
  // The call goes through the free router, so a top-level body and any body the runner starts
  // through its router are found by the same lookup.
  RouteMethodBody(kernel, model, name, obj, in_abort);
}

bool DDDataModel::ComputeMethodValidity(host::Kernel&, host::ComponentModel&, std::string_view,
                                        host::ObjectPtr& obj) {
  // No method routine changes its validity: the answer is what the host holds.
  const auto method = std::dynamic_pointer_cast<host::Method>(obj);
  // A null object, or one that is not a method, counts as invalid.
  return method ? method->Valid() : false;
}

host::ObjectPtr DDDataModel::ComputeVarType(host::Kernel& kernel, host::ComponentModel& model,
                                            std::string_view name, host::ObjectPtr& obj) {
  // A type request computes every attribute of the variable.
  return ComputeVarAttrs(kernel, model, name, obj);
}

bool DDDataModel::ComputeVarValidity(host::Kernel& kernel, host::ComponentModel& model,
                                     std::string_view name, host::ObjectPtr& obj) {
  // The engine writes the validity into the variable; nothing of its result is returned here.
  Route<host::Variable>(VariableTable(), name, obj, [&](const auto& record, auto& variable) {
    variables::ComputeValidity(record, kernel, model, variable);
  });
  // Route does not report whether it filled the object, so the answer is read back from it: for a
  // name outside the table it is whatever Valid() the object already held, and for a non-variable
  // it is false.
  const auto variable = std::dynamic_pointer_cast<host::Variable>(obj);
  return variable ? variable->Valid() : false;
}

void RouteMethodBody(host::Kernel& kernel, host::ComponentModel& model, std::string_view name,
                     host::ObjectPtr& obj, bool& in_abort) {
  // A name outside the method table runs nothing: the object and in_abort stay as passed.
  if (const methods::MethodRecord* record = MethodTable().Find(name)) {
    // The runner gets this function as its router, so any body it starts by name is resolved
    // through this same table.
    methods::RunBody(*record, kernel, model, name, obj, in_abort, RouteMethodBody);
  }
}

}  // namespace frame
