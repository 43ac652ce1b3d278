#pragma once

// Performs the calls of a journal again, on the objects of another host model and without the
// component: what the host's side of the recorded requests costs. A replay is prepared once (every
// argument converted, every call looked up) so that running it does little besides the calls.

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/variant.h"
#include "refhost/journal.h"
#include "refhost/replay_calls.h"
#include "refhost/replay_objects.h"

namespace refhost {

class Model;

class JournalReplay {
 public:
  // Prepares the calls of `entries`, recorded on `source`. Throws std::invalid_argument for a call
  // it does not know or an object that the journal uses before showing where it came from.
  JournalReplay(std::span<const JournalEntry> entries, Model& source);
  JournalReplay(const JournalReplay&) = delete;
  JournalReplay& operator=(const JournalReplay&) = delete;

  // Starts over on `target`, a model whose host objects (items, error log, command and relation
  // lists, kernel) stand for those of the source; lets go of every object of an earlier start.
  // The target's component is never asked for anything but Host.Compute's requests: give it an
  // InertComponent.
  void Bind(Model& target);
  // Lets go of the bound target's objects; call it before the target goes.
  void Release() { objects_.Clear(); }
  // Performs the calls of entries [first, last) on the bound target, in order. The calls before
  // `first` must have been performed already (they create the objects the later calls use).
  void Run(std::size_t first, std::size_t last);
  void Run() { Run(0, steps_.size()); }

  std::size_t size() const { return steps_.size(); }

 private:
  std::string_view Intern(const std::string& text);

  std::vector<ReplayStep> steps_;
  // The source's ids of the host's own objects, in the order Bind seeds them.
  std::vector<ObjectId> host_objects_;
  std::unordered_set<std::string> texts_;  // nodes keep the steps' views valid
  std::deque<host::Variant> values_;
  ReplayObjects objects_;
};

}  // namespace refhost
