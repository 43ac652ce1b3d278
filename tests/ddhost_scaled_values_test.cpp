// A value whose type gives a scaling factor is shown, bounded and entered times that factor, and
// kept without it: the operating-hours counter, held in seconds, reads in hours.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "refhost/host_classes.h"
#include "support/ddhost_call.h"
#include "tools/ddhost/views/entered_value.h"
#include "tools/ddhost/views/value_text.h"

namespace {

using ddhost::Language;
using host::Variant;

refhost::Journal journal;
refhost::HostClassesImpl classes(journal);

// The counter's type: a float shown "7.2f", 0 to 1e21 s, scaled by 0.00027778 (1/3600).
std::shared_ptr<refhost::RefVariableType> HoursType(
    std::optional<Variant> scale = Variant::Double(0.00027778)) {
  auto type = classes.Make<refhost::RefVariableType>();
  type->type_code = static_cast<std::int32_t>(host::TypeCode::Float);
  type->size = 4;
  type->display_format = "7.2f";
  type->min_value = Variant::Double(0);
  type->max_value = Variant::Double(1e21);
  type->scaling_factor = scale;
  return type;
}

TEST(ScaledValues, ShowAndTakeNumbersTimesTheirScale) {
  struct Case {
    const char* what;
    std::optional<Variant> scale;
    Language language;
    const char* shown;
  };
  const Case cases[] = {
      {"hours", Variant::Double(0.00027778), Language::English, "1234.01"},
      {"hours in German", Variant::Double(0.00027778), Language::German, "1234,01"},
      {"no factor", std::nullopt, Language::English, "4442400.00"},
      {"a factor of 1", Variant::Long(1), Language::English, "4442400.00"},
      {"a factor of 0 is none", Variant::Double(0), Language::English, "4442400.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ddhost::ShownNumber(*HoursType(c.scale), Variant::Double(4442400), c.language),
              c.shown)
        << c.what;
  }

  const std::shared_ptr<refhost::RefVariableType> type = HoursType();
  const refhost::RefVariableType& hours = *type;
  // An entry is read in hours and kept in seconds; the range is checked in seconds and told in
  // hours.
  EXPECT_EQ(ddhost::NumberProblem(hours, 100, Language::English, true), "");
  const std::string beyond = ddhost::NumberProblem(hours, 3e17, Language::English, true);
  EXPECT_NE(beyond.find("is outside the range from 0.00 to 277780000000000000.00"),
            std::string::npos)
      << beyond;
  auto counter = classes.Make<refhost::RefVariable>();
  counter->type_record = type;
  std::string problem;
  EXPECT_EQ(ddhost::ReadPromptEntry(*counter, "1", Variant::Double(0), Language::English, problem),
            "3599.971200230398");  // 1 h over the component's factor
}

TEST(ScaledValues, TheOperatingHoursReadInHours) {
  const auto menu = testing_support::CallDdhost({"menu"});
  EXPECT_NE(menu.out.find("OPERATION HOURS             1234.01"), std::string::npos) << menu.out;
}

}  // namespace
