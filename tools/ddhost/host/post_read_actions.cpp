/*
 * Runs the methods that the read variables list as post-read actions, with a user that shows
 * nothing and cancels any prompt. ActionsOf finds one variable's list through the model.
 * RunPostReadActions gathers the methods of all read variables without duplicates and raises the
 * session's running flag through Guard for the whole run. It then runs each method on one
 * MethodRunner; while the flag is up, a nested call from an action's own reads returns at once.
 */
#include "tools/ddhost/host/post_read_actions.h"

#include <algorithm>

#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/host/method_runner.h"

namespace ddhost {
namespace {

// No person follows a post-read action: a message goes unseen, a prompt is cancelled.
class SilentUser final : public MethodUser {
 public:
  bool ShowMessage(std::string_view) override { return true; }
  bool ShowResponseCode(std::int32_t, std::int32_t, std::string_view) override { return true; }
  std::optional<std::string> PromptForValue(std::string_view, std::string_view,
                                            const host::Variant&) override {
    // The reason stays in cancelled_, which cancelled() reports, until Reset clears it.
    cancelled_ = "a post-read action asked for a value; no one answers it";
    return std::nullopt;
  }
  const std::optional<std::string>& cancelled() const override { return cancelled_; }
  void Reset() override { cancelled_.reset(); }

 private:
  std::optional<std::string> cancelled_;
};

// Returns an empty list when the name is no variable or its post-read actions are not a reference
// list.
std::vector<std::string> ActionsOf(refhost::Model& model, const std::string& name) {
  auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Computed(model, host::ItemKind::Variable, name));
  const auto* list =
      variable ? dynamic_cast<const refhost::RefReferenceList*>(variable->post_read_actions.get())
               : nullptr;
  return list ? list->Names() : std::vector<std::string>();
}

// Holds the flag up for its lifetime and lowers it on scope exit, also when a method throws.
class Guard {
 public:
  explicit Guard(bool& flag) : flag_(&flag) { *flag_ = true; }
  ~Guard() { *flag_ = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool* flag_;
};

}  // namespace

void RunPostReadActions(Session& session, const std::vector<std::string>& read) {
  if (session.post_read_running()) return;
  std::vector<std::string> methods;
  for (const std::string& name : read) {
    for (std::string& method : ActionsOf(session.model(), name)) {
      // The linear search keeps first-seen order: if A lists m1, m2 and B lists m2, m3, then
      // methods is m1, m2, m3.
      if (std::find(methods.begin(), methods.end(), method) == methods.end()) {
        methods.push_back(std::move(method));
      }
    }
  }
  // With nothing to run, the flag stays down and no runner is built.
  if (methods.empty()) return;
  const Guard guard(session.post_read_running());
  SilentUser user;
  MethodRunner runner(session, MethodRunOptions{}, user);
  for (const std::string& method : methods) runner.Run(method);
}

}  // namespace ddhost
