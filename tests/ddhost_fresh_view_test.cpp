// After any write, the page shows what a fresh session shows at the same device state: values,
// units, display formats, read-only and validity marks, the entries of menus, the inputs with
// their ranges and offered entries. The property is checked over every unit selector the
// component's unit rules read and a spread of other writes (access state, assignments, a hardware
// block), by comparing the page's data of every menu of the tree after the write with the data
// of a new session started from the device's state.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_path.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/terminal_user.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/editing.h"
#include "tools/ddhost/host/method_runner.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/page_data.h"
#include "variables/unit_rules.h"

namespace {

using nlohmann::json;

constexpr const char* kRootMenu = "root_menu";
constexpr const char* kServiceAccess = "HMISTATELOCKING=2";

std::unique_ptr<ddhost::Session> SessionWith(std::vector<std::string> sets,
                                             const std::string& state_file = "") {
  ddhost::DeviceStateOptions state;
  state.sets = std::move(sets);
  state.state_file = state_file;
  return std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, state);
}

// What the page shows of every menu of the tree, and of every variable in it the input that
// edits it. The raw number of a variable is left out: a value read from the device and the same
// value as entered may differ in width, and the page shows neither.
json PageTexts(ddhost::Session& session, ddhost::Language language) {
  const ddhost::web::ReadFailures none;
  json texts = json::object();
  texts["header"] = ddhost::web::HeaderData(session, "simulated device", language);
  std::deque<std::string> menus{kRootMenu};
  std::set<std::string> seen{kRootMenu};
  std::set<std::string> variables;
  while (!menus.empty()) {
    const std::string menu = menus.front();
    menus.pop_front();
    const auto data = ddhost::web::MenuData(session, menu, language, none);
    if (!data) continue;
    texts["menus"][menu] = *data;
    for (const json& entry : (*data)["entries"]) {
      const std::string name = entry["name"];
      if (entry["kind"] == "menu" && seen.insert(name).second) menus.push_back(name);
      if (entry["kind"] == "variable") variables.insert(name);
    }
  }
  for (const std::string& name : variables) {
    auto data = ddhost::web::VariableData(session, name, language, none);
    if (!data) continue;
    data->erase("value");
    texts["variables"][name] = std::move(*data);
  }
  return texts;
}

// A new session at the device state of `session`, as `ddhost ui --state` would start.
std::unique_ptr<ddhost::Session> FreshSessionAt(ddhost::Session& session) {
  const std::string path = testing_support::TestTempPath("fresh_view_state.json");
  std::ofstream(path) << ddhost::FormatState(session.DeviceState());
  auto fresh = SessionWith({}, path);
  std::remove(path.c_str());
  return fresh;
}

// The paths at which two page texts differ, for a readable failure.
std::string Differences(const json& after_write, const json& fresh) {
  std::ostringstream out;
  for (const json& change : json::diff(fresh, after_write)) {
    out << change["path"].get<std::string>() << ": fresh "
        << fresh.value(json::json_pointer(change["path"].get<std::string>()), json()).dump()
        << ", after the write " << change.value("value", json()).dump() << "\n";
  }
  return out.str();
}

// Writes `text` to `variable` as the page does (the edit path, the actions run with no answers).
// False when the host or the device refused it.
bool Write(ddhost::Session& session, const std::string& variable, const std::string& text) {
  std::ostringstream dialogue;
  std::istringstream no_answers;
  ddhost::MethodRunOptions run_options;
  ddhost::TerminalUser user(run_options.answers, dialogue, dialogue, no_answers);
  ddhost::MethodRunner methods(session, run_options, user);
  ddhost::EditOptions options{.methods = &methods, .naming = ddhost::Naming::Labels};
  try {
    ddhost::Edit(session, variable, text, options);
    return true;
  } catch (const ddhost::UsageError&) {
    return false;
  } catch (const ddhost::DeviceError&) {
    return false;
  }
}

// Another entry than the one `variable` holds, of those it offers now.
std::optional<std::string> OtherEntry(ddhost::Session& session, const std::string& variable) {
  const auto data = ddhost::web::VariableData(session, variable, ddhost::Language::English, {});
  if (!data || !(*data)["input"].contains("entries")) return std::nullopt;
  for (const json& entry : (*data)["input"]["entries"]) {
    if (entry["value"] != (*data)["value"]) return std::to_string(entry["value"].get<int>());
  }
  return std::nullopt;
}

// Every variable whose value chooses a unit, as the component's unit rules read them.
std::vector<std::string> UnitSelectors() {
  std::set<std::string> names;
  const auto add = [&names](std::string_view name) {
    if (!name.empty()) names.emplace(name);
  };
  for (std::size_t i = 0; i < variables::kUnitRuleCount; ++i) {
    const variables::UnitRuleSpec& rule = variables::RuleOf(static_cast<variables::UnitRule>(i));
    if (rule.quantity) add(rule.quantity->selector);
    for (const variables::UnitCase& unit_case : rule.cases) {
      if (unit_case.quantity) add(unit_case.quantity->selector);
    }
  }
  return {names.begin(), names.end()};
}

void ExpectAsFresh(ddhost::Session& session, const std::string& what) {
  auto fresh = FreshSessionAt(session);
  for (const ddhost::Language language : {ddhost::Language::English, ddhost::Language::German}) {
    const json after_write = PageTexts(session, language);
    const json from_fresh = PageTexts(*fresh, language);
    EXPECT_TRUE(after_write == from_fresh) << what << ", in " << ddhost::CodeOf(language) << ":\n"
                                           << Differences(after_write, from_fresh);
  }
}

TEST(FreshView, EveryUnitSelectorChangedShowsAsAFreshSessionShows) {
  const std::vector<std::string> selectors = UnitSelectors();
  ASSERT_GT(selectors.size(), 5U);
  int written = 0;
  for (const std::string& selector : selectors) {
    auto session = SessionWith({kServiceAccess});
    // The page has shown everything before the write, as a person who walked the menus saw it.
    PageTexts(*session, ddhost::Language::English);
    const std::optional<std::string> other = OtherEntry(*session, selector);
    if (!other) continue;
    if (Write(*session, selector, *other)) ++written;
    ExpectAsFresh(*session, selector + " = " + *other);
  }
  // Most selectors are valid and writable in the factory configuration with service access.
  EXPECT_GT(written, static_cast<int>(selectors.size()) / 2);
}

TEST(FreshView, OtherWritesShowAsAFreshSessionShows) {
  struct Case {
    std::string what;
    std::vector<std::string> sets;
    std::vector<std::pair<std::string, std::string>> writes;
  };
  const std::vector<Case> cases = {
      {"the access state, unlocked by the access code", {}, {{"HMIACCESSCODE", "2040"}}},
      {"the current output's assignment", {kServiceAccess}, {{"CURROUTPASSIGN", ""}}},
      {"the pulse output's assignment", {kServiceAccess}, {{"PULSEOUTPASSIGN", ""}}},
      {"the first totalizer's assignment", {kServiceAccess}, {{"TOTASSIGN1", ""}}},
      {"a unit and back", {kServiceAccess}, {{"SYSUNITMASSFLOW", ""}, {"SYSUNITMASSFLOW", "-"}}},
  };
  for (const Case& one : cases) {
    auto session = SessionWith(one.sets);
    PageTexts(*session, ddhost::Language::English);
    std::string first_value;
    for (const auto& [variable, text] : one.writes) {
      // "" stands for another entry than the present one, "-" for the one before the first write.
      std::string value = text;
      if (value.empty()) {
        const auto data = ddhost::web::VariableData(*session, variable, {}, {});
        first_value = std::to_string((*data)["value"].get<int>());
        value = OtherEntry(*session, variable).value_or(first_value);
      } else if (value == "-") {
        value = first_value;
      }
      EXPECT_TRUE(Write(*session, variable, value))
          << one.what << ": " << variable << " = " << value;
    }
    ExpectAsFresh(*session, one.what);
  }
}

// A hardware block the device reports anew (its entry read again): the entries that depend on
// the block come and go as in a fresh session.
TEST(FreshView, AHardwareBlockReadAnewShowsAsAFreshSessionShows) {
  for (const int code : {255, 0}) {
    auto session = SessionWith({kServiceAccess});
    PageTexts(*session, ddhost::Language::English);
    ASSERT_TRUE(session->device().Set("HWBLOCKTABLEENTRY2", host::Variant::Long(code)));
    session->ReadDeviceState();
    ExpectAsFresh(*session, "HWBLOCKTABLEENTRY2 = " + std::to_string(code));
  }
}

}  // namespace
