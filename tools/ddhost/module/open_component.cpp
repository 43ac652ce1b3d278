/*
 * Picks the component to open. An explicit module path or program id is used directly, and giving
 * both is refused. Otherwise the first default candidate that is a regular file is opened. When
 * none is, the error lists every path tried.
 */
#include "tools/ddhost/host/component_source.h"

#include <filesystem>

#include "tools/ddhost/module/default_module.h"
#include "tools/ddhost/module/module_component.h"

namespace ddhost {

std::unique_ptr<Component> OpenComponent(const ModuleChoice& choice) {
  if (!choice.path.empty() && !choice.program_id.empty()) {
    throw UsageError("choose the component by --module or by --progid, not both");
  }
  if (!choice.path.empty()) return ModuleComponent::FromFile(choice.path, choice.registry_file);
  if (!choice.program_id.empty()) {
    return ModuleComponent::FromProgramId(choice.program_id, choice.registry_file);
  }
  const std::vector<std::filesystem::path> candidates = DefaultModuleCandidates();
  std::string looked_at;
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    // A candidate whose status cannot be read counts as absent, and the search goes on.
    if (std::filesystem::is_regular_file(candidate, error)) {
      return ModuleComponent::FromFile(candidate, choice.registry_file);
    }
    looked_at += (looked_at.empty() ? "" : ", ") + candidate.string();
  }
  throw ModuleError("no component module next to ddhost (looked for " + looked_at +
                    "); build the target ddc_module, or choose one with --module or --progid");
}

}  // namespace ddhost
