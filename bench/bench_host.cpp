/*
 * Builds the component's models and the calls the benchmarks time. A function-local static
 * DDDataModel is the single component that every model is built on. ComputationOrder and
 * ComputeEveryItem walk a registered model's items by kind, and Ask sends one request to the
 * matching Compute method. PreparedModel and Recording both register, apply the device state and
 * run a first pass, in that order. Recording also journals the calls and notes where each phase
 * ends, so FloorHost can replay each phase on a fresh model of the inert component.
 */
#include "bench/bench_host.h"

#include <algorithm>

#include "bench/device_state.h"
#include "frame/kind_tables.h"
#include "variables/variable_record.h"

namespace bench {
namespace {

using host::ItemKind;

// The enumeration whose entries most often depend on a condition.
std::string MostConditionalEnumeration() {
  // Keeps the first record with the highest count, because a later record replaces it only on a
  // strictly greater count: counts 0, 3, 3 pick the second record. With no conditional entry
  // anywhere, the result is an empty name.
  const variables::VariableRecord* best = nullptr;
  std::size_t best_count = 0;
  for (const variables::VariableRecord* record : frame::VariableTable().records()) {
    const auto& entries = record->type.entries;
    const auto count = static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(),
        [](const variables::EnumEntry& entry) { return entry.only_when != nullptr; }));
    if (count > best_count) {
      best = record;
      best_count = count;
    }
  }
  return best ? std::string(best->name) : std::string();
}

}  // namespace

host::IDDDataModel& Component() {
  // Built on the first call, then shared by every model and every recording.
  static frame::DDDataModel component;
  return component;
}

std::vector<OrderedItem> ComputationOrder(const refhost::Model& model) {
  std::vector<OrderedItem> order;
  // The kinds come in this order, and each kind's items in the model's order; EditDisplay is never
  // included, though Ask handles it.
  for (ItemKind kind :
       {ItemKind::ItemArray, ItemKind::Collection, ItemKind::Variable, ItemKind::Command,
        ItemKind::Menu, ItemKind::Method, ItemKind::RefreshRelation}) {
    for (host::ItemPtr& item : model.ItemsOf(kind)) {
      refhost::RefItemState* state = refhost::StateOf(item);
      order.push_back({std::move(item), state});
    }
  }
  return order;
}

void ComputeEveryItem(refhost::Model& model, std::span<const OrderedItem> order, Pass pass) {
  for (const OrderedItem& item : order) {
    // Items already computed, for instance by a lookup during registration, are skipped only on
    // the first pass.
    if (pass == Pass::First && item.state->computed) continue;
    model.Compute(item.item);
  }
}

std::vector<Request> MeasuredRequests() {
  return {
      {"var_plain", ItemKind::Variable, "SYSPARAFLOWDAMPING"},
      {"var_unit_rule", ItemKind::Variable, "MEASVARMASSFLOW"},
      {"var_most_conditional_entries", ItemKind::Variable, MostConditionalEnumeration()},
      {"cmd_175", ItemKind::Command, "write_member_of_array"},
      {"menu_main", ItemKind::Menu, "MainMenuTavorin40_Menu"},
  };
}

host::ObjectPtr ObjectOf(const refhost::Model& model, const Request& request) {
  return model.Find<host::Object>(request.kind, request.name);
}

void Ask(refhost::Model& model, const Request& request, host::ObjectPtr& obj) {
  host::IDDDataModel& component = Component();
  host::Kernel& kernel = model.kernel();
  switch (request.kind) {
    case ItemKind::Variable:
      component.ComputeVarAttrs(kernel, model, request.name, obj);
      break;
    case ItemKind::Command:
      component.ComputeCmdAttrs(kernel, model, request.name, obj);
      break;
    case ItemKind::Menu:
      component.ComputeMenuAttrs(kernel, model, request.name, obj);
      break;
    case ItemKind::Method:
      component.ComputeMethodAttrs(kernel, model, request.name, obj);
      break;
    case ItemKind::RefreshRelation:
      component.ComputeRefreshSpecifier(kernel, model, request.name, obj);
      break;
    case ItemKind::ItemArray:
      component.ComputeArrayAttrs(kernel, model, request.name, obj);
      break;
    case ItemKind::Collection:
      component.ComputeCollectionAttrs(kernel, model, request.name, obj);
      break;
    case ItemKind::EditDisplay:
      component.ComputeEditDisplayAttrs(kernel, model, request.name, obj);
      break;
  }
}

std::unique_ptr<refhost::Model> PreparedModel() {
  auto model = std::make_unique<refhost::Model>(Component());
  // Same phase order that the Recording constructor follows before its then.
  model->RegisterAll();
  ApplyDeviceState(*model);
  ComputeEveryItem(*model, ComputationOrder(*model), Pass::First);
  return model;
}

Recording::Recording(const std::function<void(refhost::Model&)>& then)
    : source_(std::make_unique<refhost::Model>(Component())) {
  refhost::Journal& journal = source_->journal();
  // Enabled before registration, so the registration's calls are the journal's first entries.
  // registered_ and first_pass_ hold the journal's size after each phase: these are the bounds
  // FloorHost replays between.
  journal.Enable();
  source_->RegisterAll();
  registered_ = journal.entries().size();
  ApplyDeviceState(*source_);
  ComputeEveryItem(*source_, ComputationOrder(*source_), Pass::First);
  first_pass_ = journal.entries().size();
  then(*source_);
  journal.Enable(false);
  replay_ = std::make_unique<refhost::JournalReplay>(journal.entries(), *source_);
  source_.reset();  // the replay keeps all it needs
}

void FloorHost::Start() {
  auto fresh = std::make_unique<refhost::Model>(inert_);
  // The replay is bound to the new model before model_ is replaced, so the previous model is
  // destroyed only after the replay has let go of its objects.
  recording_->replay().Bind(*fresh);  // lets go of the objects of the model before
  model_ = std::move(fresh);
}

void FloorHost::ApplyState() {
  ApplyDeviceState(*model_);
}

}  // namespace bench
