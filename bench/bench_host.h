#pragma once

// The host side of every benchmark: the component on our host at the device state, the order in
// which a host asks for every item, the requests measured one by one, and the recordings whose
// replay is the floor the component's figures are set against.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/dd_data_model.h"
#include "refhost/inert_component.h"
#include "refhost/journal_replay.h"
#include "refhost/model.h"

namespace bench {

// The component. It keeps no state, so every model shares one.
host::IDDDataModel& Component();

// An item in the order a host asks for the full model (item arrays, collections, variables,
// commands, menus, methods, relations, each in registration order), with the host's state of it.
struct OrderedItem {
  host::ItemPtr item;
  refhost::RefItemState* state;
};
std::vector<OrderedItem> ComputationOrder(const refhost::Model& model);

// One computation of every item: attributes, and validity for variables and methods. After
// registration (`Pass::First`) a lookup computes an item that was not computed yet, so the pass
// leaves out those already done; a refresh (`Pass::Refresh`) asks for every item again.
enum class Pass { First, Refresh };
void ComputeEveryItem(refhost::Model& model, std::span<const OrderedItem> order, Pass pass);

// A single request of the host, for one item by name.
struct Request {
  std::string label;
  host::ItemKind kind;
  std::string name;
};
// The requests the benchmarks time one by one.
std::vector<Request> MeasuredRequests();
// The item object a request passes; null when the model has no such item.
host::ObjectPtr ObjectOf(const refhost::Model& model, const Request& request);
// Asks the component once: ComputeVarAttrs, ComputeCmdAttrs, ComputeMenuAttrs, … by kind.
void Ask(refhost::Model& model, const Request& request, host::ObjectPtr& obj);

// A model of our host with the component registered and computed once at the device state.
std::unique_ptr<refhost::Model> PreparedModel();

// The journal of what the component does to the host, from a fresh model: registration, the
// device state, a first pass, then `then` (a refresh pass or a request), ready to be replayed.
class Recording {
 public:
  explicit Recording(const std::function<void(refhost::Model&)>& then);

  std::size_t registered() const { return registered_; }  // end of the registration's calls
  std::size_t first_pass() const { return first_pass_; }  // end of the first pass's calls
  std::size_t end() const { return replay_->size(); }
  refhost::JournalReplay& replay() { return *replay_; }

 private:
  std::unique_ptr<refhost::Model> source_;
  std::size_t registered_ = 0;
  std::size_t first_pass_ = 0;
  std::unique_ptr<refhost::JournalReplay> replay_;
};

// Our host without the component, performing a recording's calls: the floor.
class FloorHost {
 public:
  explicit FloorHost(Recording& recording) : recording_(&recording) {}
  ~FloorHost() { recording_->replay().Release(); }
  FloorHost(const FloorHost&) = delete;
  FloorHost& operator=(const FloorHost&) = delete;

  // A fresh model, nothing performed yet.
  void Start();
  void Register() { Run(0, recording_->registered()); }
  void ApplyState();
  void FirstPass() { Run(recording_->registered(), recording_->first_pass()); }
  // What the recording did after the first pass.
  void Then() { Run(recording_->first_pass(), recording_->end()); }

 private:
  void Run(std::size_t first, std::size_t last) { recording_->replay().Run(first, last); }

  Recording* recording_;
  refhost::InertComponent inert_;
  std::unique_ptr<refhost::Model> model_;
};

}  // namespace bench
