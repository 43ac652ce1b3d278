/*
 * Caches command definitions by name, and each entry keeps the variable values its computation
 * read. Read looks for an entry whose recorded values all still equal the model's and moves a hit
 * to the front. On a miss, Compute runs ReadCommand with the model's journal on and collects every
 * variable that Variable.Value calls read during it.
 */
#include "tools/simdevice/command_cache.h"

#include <algorithm>

namespace device {

CommandCache::CommandCache(refhost::Model& model) : model_(model) {
  // Only RefVariable items are mapped, so a read of any other variable is not recorded as a
  // dependency.
  for (const host::ItemPtr& item : model_.ItemsOf(host::ItemKind::Variable)) {
    if (const auto* variable = dynamic_cast<const refhost::RefVariable*>(item.get())) {
      variables_.emplace(variable->id().id, variable);
    }
  }
}

bool CommandCache::Holds(const Entry& entry) const {
  // Compares against each variable's present value; an entry that read no variables always holds.
  return std::all_of(entry.depends_on.begin(), entry.depends_on.end(),
                     [](const auto& read) { return read.first->value == read.second; });
}

CommandCache::Entry CommandCache::Compute(const std::string& name) {
  // The journal sees every value the component reads; it is switched on for this computation
  // alone, and what it held before stays.
  refhost::Journal& journal = model_.journal();
  const bool was_on = journal.enabled();
  // Index of the first journal entry this computation adds, so earlier entries are skipped.
  const std::size_t first = journal.entries().size();
  journal.Enable();
  Entry entry;
  entry.definition = std::make_shared<const CommandDefinition>(ReadCommand(model_, name));
  const auto& entries = journal.entries();
  for (std::size_t i = first; i < entries.size(); ++i) {
    if (entries[i].call != "Variable.Value") continue;
    const auto found = variables_.find(entries[i].target.id);
    if (found == variables_.end()) continue;
    const refhost::RefVariable* variable = found->second;
    // Each variable is recorded once, with the value it holds after the computation has finished.
    const bool noted = std::any_of(entry.depends_on.begin(), entry.depends_on.end(),
                                   [&](const auto& read) { return read.first == variable; });
    if (!noted) entry.depends_on.emplace_back(variable, variable->value);
  }
  journal.Enable(was_on);
  // When the journal was off beforehand, it is emptied so the entries gathered here do not remain.
  if (!was_on) journal.Clear();
  return entry;
}

std::shared_ptr<const CommandDefinition> CommandCache::Read(const std::string& name) {
  if (!enabled_) return std::make_shared<const CommandDefinition>(ReadCommand(model_, name));
  std::vector<Entry>& kept = entries_[name];
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (!Holds(*it)) continue;
    ++hits_;
    // The latest found goes first: a device asked again and again finds it at once.
    std::rotate(kept.begin(), it, it + 1);
    return kept.front().definition;
  }
  ++misses_;
  // At capacity the last entry goes, which is the one least recently found or added.
  if (kept.size() >= kEntriesPerCommand) kept.pop_back();
  kept.insert(kept.begin(), Compute(name));
  return kept.front().definition;
}

}  // namespace device
