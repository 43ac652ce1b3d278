#pragma once

// The component's command definitions, computed once for each set of values they depend on.
// Computing a command through the host model costs far more than answering it, and a definition
// changes only with the few values the component reads while it computes it (an index variable,
// a unit, a mode). The cache notes those values with each definition and hands the definition
// out again for as long as the model holds the same values; any other value set computes it
// afresh. It belongs to the model, so every device whose values that model holds shares it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "refhost/model.h"
#include "refhost/variable_objects.h"
#include "tools/simdevice/command_fields.h"

namespace device {

class CommandCache {
 public:
  // Definitions kept for one command; the oldest goes when a new one would pass it.
  static constexpr std::size_t kEntriesPerCommand = 256;

  explicit CommandCache(refhost::Model& model);

  // The command's definition at the model's present values, as ReadCommand gives it.
  std::shared_ptr<const CommandDefinition> Read(const std::string& name);

  // Off: every Read computes afresh (the answers must not differ; tests compare).
  void Enable(bool on) { enabled_ = on; }
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }

 private:
  struct Entry {
    // The variables the computation read, with the values they held.
    std::vector<std::pair<const refhost::RefVariable*, host::Variant>> depends_on;
    std::shared_ptr<const CommandDefinition> definition;
  };

  bool Holds(const Entry& entry) const;
  Entry Compute(const std::string& name);

  refhost::Model& model_;
  // Variables by the journal's object id, to name what a computation read.
  std::unordered_map<std::uint32_t, const refhost::RefVariable*> variables_;
  std::unordered_map<std::string, std::vector<Entry>> entries_;  // by command name, newest first
  bool enabled_ = true;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

}  // namespace device
