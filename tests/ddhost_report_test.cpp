// The device report: every parameter that `ddhost menu` shows, with the same value and unit, in
// the same groups and order; the device's identity and status; a document that escapes every
// text from outside, prints well and runs nothing; and `ddhost report`'s refusals. The report of
// one test is kept in the build folder (tests/report/) for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "support/hartip_server.h"
#include "support/run_command.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/report_command.h"
#include "tools/ddhost/host/device_report.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/report/report_html.h"
#include "tools/ddhost/report/report_pdf.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/shown_text/iso_time.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CallDdhost;

// The folder where the reports of some tests are kept for a person to look at, set through the
// DDC_REPORT_ARTIFACTS macro when this file is compiled.
const fs::path kArtifacts = DDC_REPORT_ARTIFACTS;

// Each string is a NAME=VALUE setting applied to the simulated device's state, as `--set` does on
// the command line.
std::unique_ptr<ddhost::Session> SessionWith(std::vector<std::string> sets) {
  ddhost::DeviceStateOptions state;
  state.sets = std::move(sets);
  return std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, state);
}

// A fixed instant and an offset of 3600 seconds make made_at repeatable; the empty last field is
// the connection text, which then reads "simulated device" in TellsTheDevicesIdentity, while a URL
// there is reported as given.
ddhost::DeviceReport ReportOf(ddhost::Session& session, ddhost::Language language) {
  // 2026-12-14 10:21:07 UTC, written in a zone one hour east.
  return ddhost::MakeDeviceReport(session, {"A. Tester", 1797243667, 3600, ""}, language);
}

// Read in binary so the bytes compared are the file's own, a PDF included; a missing file gives an
// empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One parameter as a person finds it: the labels of the menus it is in (below the root), its
// label, and its value with the unit.
struct Shown {
  std::vector<std::string> menus;
  std::string label;
  std::string value;
  // Defaulted equality compares menus, label and value, and the operator below prints a mismatch
  // as "MENU > MENU > label = value".
  friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  for (const std::string& menu : shown.menus) out << menu << " > ";
  return out << shown.label << " = " << shown.value;
}

// The variables of `ddhost menu`'s tree, read from its lines: "+ LABEL" opens a submenu at the
// line's depth; lines without a marker are variables, their marks (in the menu's language) at the
// end.
std::vector<Shown> FromMenuText(const std::string& text) {
  // Matches one or more groups of two blanks and a bracketed mark at the end of a line, which are
  // stripped so only the label and value remain.
  const std::regex marks(R"((  \[[^\]]+\])+$)");
  std::vector<Shown> shown;
  std::vector<std::string> open;
  std::istringstream lines(text);
  std::string line;
  // The root line is skipped, so each path starts below the root, as FromReport does by dropping
  // the first label.
  std::getline(lines, line);  // the root menu
  while (std::getline(lines, line)) {
    const std::size_t indent = line.find_first_not_of(' ');
    // Two blanks make one level: a line indented four blanks has depth 2.
    const std::size_t depth = indent / 2;
    std::string rest = std::regex_replace(line.substr(indent), marks, "");
    // Keeps only the menus above this line's depth: at depth 2 one menu stays open, and a "+ "
    // line there then becomes the second.
    open.resize(std::min(open.size(), depth - 1));
    // Lines starting with "* ", "? " or "(" are not counted as variables, so they add nothing to
    // the list.
    if (rest.starts_with("+ ")) {
      open.push_back(rest.substr(2));
    } else if (!rest.starts_with("* ") && !rest.starts_with("? ") && !rest.starts_with("(")) {
      // A label and its value, at least two blanks apart; labels hold single blanks only.
      const std::size_t gap = rest.find("  ");
      EXPECT_NE(gap, std::string::npos) << line;
      if (gap == std::string::npos) continue;
      // The value begins at the first non-blank after the gap, so a wide column of padding is
      // dropped.
      shown.push_back({open, rest.substr(0, gap), rest.substr(rest.find_first_not_of(' ', gap))});
    }
  }
  return shown;
}

std::vector<Shown> FromReport(const ddhost::DeviceReport& report) {
  std::vector<Shown> shown;
  for (const ddhost::ReportSection& section : report.sections) {
    // The first label, the root's, is dropped so paths line up with those read from the menu text.
    const std::vector<std::string> menus(section.labels.begin() + 1, section.labels.end());
    for (const ddhost::ReportRow& row : section.rows) {
      // The unit follows the value after one blank, as the menu prints it.
      shown.push_back(
          {menus, row.label, row.unit.empty() ? row.value : row.value + " " + row.unit});
    }
  }
  return shown;
}

struct MenuCase {
  const char* what;
  std::vector<std::string> options;  // --set NAME=VALUE, --at SECONDS
  ddhost::Language language;
};

class ReportAgainstMenu : public testing::TestWithParam<MenuCase> {};

TEST_P(ReportAgainstMenu, ShowsEveryParameterOfTheMenusAsTheyShowIt) {
  const MenuCase& c = GetParam();
  // Menu and report use one language so their labels and number formats can be compared as text.
  std::vector<std::string> menu_call = {"menu", "--lang", std::string(ddhost::CodeOf(c.language))};
  ddhost::DeviceStateOptions state;
  // Options come in pairs; each goes to the menu call as written, and into the session too:
  // `--set` into sets, `--at` into the state's time in seconds.
  for (std::size_t i = 0; i < c.options.size(); i += 2) {
    menu_call.push_back(c.options[i]);
    menu_call.push_back(c.options[i + 1]);
    if (c.options[i] == "--set") state.sets.push_back(c.options[i + 1]);
    if (c.options[i] == "--at") state.time.at = std::stod(c.options[i + 1]);
  }
  const testing_support::DdhostOutcome menu = CallDdhost(menu_call);
  ASSERT_EQ(menu.code, 0) << menu.err;
  ddhost::Session session(ddhost::ModuleChoice{}, state);
  const ddhost::DeviceReport report = ReportOf(session, c.language);

  std::vector<Shown> expected = FromMenuText(menu.out);
  std::vector<Shown> reported = FromReport(report);
  // More than fifty variables, so a menu text that failed to parse cannot pass by matching an
  // equally short report.
  ASSERT_GT(expected.size(), 50u) << menu.out;
  // Access codes are masked in a report, as the page masks them.
  for (const ddhost::ReportSection& section : report.sections) {
    for (const ddhost::ReportRow& row : section.rows) {
      if (!ddhost::IsSecret(row.name)) continue;
      EXPECT_EQ(row.value, "****") << row.name;
      // Every expected line with the secret row's label gets the masked value, because the
      // comparison is by label, not by name.
      for (Shown& line : expected) {
        if (line.label == row.label) line.value = "****";
      }
    }
  }
  // Sizes are checked first so the loop below never reads past the end of the report's list.
  ASSERT_EQ(reported.size(), expected.size()) << c.what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reported[i], expected[i]) << c.what << ", parameter " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, ReportAgainstMenu,
    testing::Values(
        MenuCase{"factory configuration", {}, ddhost::Language::English},
        MenuCase{"service access, another unit, in German",
                 {"--set", "HMISTATELOCKING=2", "--set", "SYSUNITMASSFLOW=7"},
                 ddhost::Language::German},
        MenuCase{"a running process, in Japanese", {"--at", "60"}, ddhost::Language::Japanese},
        MenuCase{"frequency output instead of pulses, in French",
                 {"--set", "HMISTATELOCKING=2", "--set", "PULSEFREQOUTPOPERATIONMODE=1"},
                 ddhost::Language::French}));

TEST(DeviceReport, GroupsEachMenusParametersUnderItsPathWithoutEmptyGroups) {
  auto session = SessionWith({});
  const ddhost::DeviceReport report = ReportOf(*session, ddhost::Language::English);
  ASSERT_FALSE(report.sections.empty());
  for (std::size_t i = 0; i < report.sections.size(); ++i) {
    const ddhost::ReportSection& section = report.sections[i];
    // Each path starts at root_menu, and menus and labels run in parallel.
    EXPECT_EQ(section.menus.front(), "root_menu");
    EXPECT_EQ(section.menus.size(), section.labels.size());
    // A section with rows is done; an empty one must be a heading whose next section lies below
    // it.
    if (!section.rows.empty()) continue;
    // A heading alone stands above the groups of the menus below it.
    ASSERT_LT(i + 1, report.sections.size()) << section.labels.back();
    const std::vector<std::string>& next = report.sections[i + 1].menus;
    // The next path is longer and starts with this heading's whole path.
    EXPECT_GT(next.size(), section.menus.size()) << section.labels.back();
    EXPECT_TRUE(std::equal(section.menus.begin(), section.menus.end(), next.begin()))
        << section.labels.back();
  }
  // The root menu's own parameters follow its submenus: a run of its own, not marked continued.
  const ddhost::ReportSection& last = report.sections.back();
  // The root's own parameters come last, as a path of one entry.
  EXPECT_EQ(last.menus.size(), 1u);
  EXPECT_FALSE(last.continued);
}

TEST(DeviceReport, TellsTheDevicesIdentity) {
  auto session = SessionWith({"tag=PT-17", "descriptor=LINE 9 INLET", "device_id=1193046"});
  const ddhost::DeviceReport report = ReportOf(*session, ddhost::Language::English);
  struct Expected {
    const char* name;  // empty: the long address
    const char* value;
  };
  // The rows must come in this order; the last has no name and holds the long address, which ends
  // in 12 34 56 because 1193046 set as device_id is 0x123456.
  const Expected rows[] = {
      {"tag", "PT-17"},
      {"descriptor", "LINE 9 INLET"},
      {"message", "CORIOLIS MASS FLOW METER"},
      {"date", "2024-03-15"},
      {"manufacturer_id", "Varnholt (17)"},
      {"device_type", "TAVORIN40 (83)"},
      {"universal_revision", "5"},
      {"transmitter_revision", "5"},
      {"software_revision", "6"},
      {"hardware_revision", "1"},
      {"device_id", "1193046"},
      {"", "11 53 12 34 56"},
  };
  ASSERT_EQ(report.identity.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(report.identity[i].name, rows[i].name);
    EXPECT_EQ(report.identity[i].value, rows[i].value) << rows[i].name;
  }
  EXPECT_EQ(report.identity.back().label, "Long address");
  EXPECT_EQ(report.tag, "PT-17");
  EXPECT_EQ(report.descriptor, "LINE 9 INLET");
  // The fixed instant plus the 3600-second offset, written with the local clock and +01:00.
  EXPECT_EQ(report.made_at, "2026-12-14T11:21:07+01:00");
  EXPECT_EQ(report.made_by, "A. Tester");
  EXPECT_EQ(report.connection, "simulated device");
}

TEST(DeviceReport, TellsWhatTheStatusSays) {
  // Out of limits (a warning) and a malfunction; two bits of the device's own third byte.
  auto session = SessionWith({"device_status=129", "xmtr_specific_status_3=5"});
  const ddhost::DeviceReport report = ReportOf(*session, ddhost::Language::English);
  EXPECT_EQ(report.summary.value, "Errors, see menu Diagnosis");
  // Twenty-six status bytes are reported, the device status first.
  ASSERT_EQ(report.status.size(), 26u);

  const ddhost::ReportStatusByte& device = report.status[0];
  EXPECT_EQ(device.row.name, "device_status");
  EXPECT_EQ(device.code, "129");
  EXPECT_FALSE(device.clear);
  ASSERT_EQ(device.set.size(), 2u);
  EXPECT_EQ(device.set[0].severity, ddhost::Severity::Warning) << device.set[0].text;
  EXPECT_EQ(device.set[1].severity, ddhost::Severity::Malfunction) << device.set[1].text;

  // The fifth byte is xmtr_specific_status_3, whose two set bits both stand in its list.
  const ddhost::ReportStatusByte& own = report.status[4];
  EXPECT_EQ(own.row.name, "xmtr_specific_status_3");
  EXPECT_EQ(own.code, "5");
  ASSERT_EQ(own.set.size(), 2u);
  EXPECT_EQ(own.set[0].text, "GAIN ERROR AMP");
  // A bit of the device's own byte carries a text but no severity.
  EXPECT_FALSE(own.set[0].severity.has_value());
  // Every byte after the first is clear except the fifth; the first's clear flag is checked false
  // above.
  for (std::size_t i = 1; i < report.status.size(); ++i) {
    EXPECT_EQ(report.status[i].clear, i != 4) << report.status[i].row.name;
  }
}

TEST(DeviceReport, OfADeviceAcrossALinkTellsWhatItCouldNotRead) {
  testing_support::HartIpServer server({}, [](device::SimulatedDevice& device) {
    device.Set("device_id", host::Variant::Long(0x123456));
  });
  constexpr std::uint8_t kReadTagDescriptorDate = 13;
  constexpr std::uint8_t kAccessRestricted = 16;
  // Only command 13 is refused, with code 16 and no data; every other request reaches the
  // simulated device.
  server.Intercept([](std::uint8_t command,
                      std::span<const std::uint8_t>) -> std::optional<std::vector<std::uint8_t>> {
    if (command != kReadTagDescriptorDate) return std::nullopt;
    return std::vector<std::uint8_t>{kAccessRestricted, 0};
  });
  ddhost::DeviceChoice where;
  where.url = server.Url();
  ddhost::Session session(ddhost::ModuleChoice{}, {}, where);
  const ddhost::DeviceReport report = ddhost::MakeDeviceReport(
      session, {"A. Tester", 0, 0, server.Url()}, ddhost::Language::English);

  EXPECT_EQ(report.connection, server.Url());
  // The long address does not depend on command 13, so it is shown in full while the tag is not.
  EXPECT_EQ(report.identity.back().value, wire::HexAddress(server.address()));
  EXPECT_EQ(report.identity.back().value, "11 53 12 34 56");
  // Among the first four identity rows only the message is read, as it comes from another command.
  for (std::size_t i = 0; i < 4; ++i) {
    const bool read = report.identity[i].name == "message";
    EXPECT_EQ(report.identity[i].value == "(not read)", !read) << report.identity[i].name;
  }
  // Each unread value is given by its label with its name in parentheses.
  EXPECT_EQ(report.not_read, (std::vector<std::string>{
                                 "TAG NAME (tag)", "TAG DESCRIPTION (descriptor)", "Date (date)"}));
  int tag_rows = 0;
  for (const ddhost::ReportSection& section : report.sections) {
    for (const ddhost::ReportRow& row : section.rows) {
      if (row.name != "tag") continue;
      EXPECT_EQ(row.value, "(not read)");
      ++tag_rows;
    }
  }
  EXPECT_GT(tag_rows, 0);

  const testing_support::DdhostOutcome outcome =
      CallDdhost({"report", "--out", "-", "--device", server.Url()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("<td>" + server.Url() + "</td>"), std::string::npos);
  EXPECT_NE(outcome.out.find("Values not read from the device: TAG NAME (tag)"), std::string::npos);
}

TEST(DeviceReport, SpeaksTheLanguageAsked) {
  auto session = SessionWith({});
  const std::string html = ddhost::ReportHtml(ReportOf(*session, ddhost::Language::German));
  EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(html.find("Gerätekonfigurationsbericht"), std::string::npos);
  EXPECT_NE(html.find("Geprüft von"), std::string::npos);
  EXPECT_NE(html.find("900,000000"), std::string::npos) << "German decimal comma";
}

// The texts of outside, as the report gets them: from the device (tag, descriptor) and from the
// command line (who made it).
TEST(ReportHtml, EscapesEveryTextFromOutside) {
  // Tag and descriptor hold every character HTML escapes: less-than, ampersand, double quote,
  // greater-than and apostrophe.
  auto session = SessionWith({"tag=FT<&\"9", "descriptor=A>B'C"});
  ddhost::DeviceReport report = ReportOf(*session, ddhost::Language::English);
  report.made_by = "<script>alert(1)</script>";
  const std::string html = ddhost::ReportHtml(report);
  // The raw forms must not appear anywhere in the document, only their escaped forms below.
  EXPECT_EQ(html.find("FT<&\""), std::string::npos);
  EXPECT_EQ(html.find("A>B'C"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("<h1>FT&lt;&amp;&quot;9</h1>"), std::string::npos);
  EXPECT_NE(html.find("A&gt;B&#39;C"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // In the printed pages' header the tag is a CSS string that cannot end itself or the style.
  EXPECT_NE(html.find(R"(@top-left { content: "FT\3c \26 \22 9")"), std::string::npos);
}

TEST(ReportHtml, IsOneDocumentThatPrintsAndRunsNothing) {
  auto session = SessionWith({});
  const std::string html = ddhost::ReportHtml(ReportOf(*session, ddhost::Language::English));
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // The print stylesheet's rules and page counters must be there, and the local-time stamp of
  // ReportOf's fixed instant.
  for (const char* printing : {"@media print", "@page", "counter(page)", "counter(pages)",
                               "break-inside: avoid", "2026-12-14T11:21:07+01:00"}) {
    EXPECT_NE(html.find(printing), std::string::npos) << printing;
  }
  // Nothing that runs, and nothing fetched from elsewhere.
  for (const char* outside : {"<script", "javascript:", "<link", "src=", "url(", "@import", "http",
                              "<iframe", "<object", "<embed"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  // Rejects any attribute inside a tag whose name begins with "on" followed by an equals sign, in
  // any letter case.
  EXPECT_FALSE(std::regex_search(html, std::regex(R"(<[^>]*\son[a-z]+\s*=)", std::regex::icase)))
      << "an event handler";
  for (const char* part : {"Identity", "Device status", "Parameters", "Made by", "Checked by",
                           "Signature", "MASS FLOW", "kg/h"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
}

TEST(IsoTimeInZone, WritesTheLocalClockWithItsOffset) {
  struct Case {
    std::int64_t seconds;
    std::int32_t offset;
    const char* text;
  };
  // -16200 seconds is four and a half hours west, so the clock moves back across midnight; 20700
  // seconds is five hours and forty-five minutes east.
  for (const Case& c :
       {Case{0, 0, "1970-01-01T00:00:00+00:00"}, Case{0, 3600, "1970-01-01T01:00:00+01:00"},
        Case{0, -16200, "1969-12-31T19:30:00-04:30"},
        Case{1797243667, 20700, "2026-12-14T16:06:07+05:45"}}) {
    EXPECT_EQ(ddhost::IsoTimeInZone(c.seconds, c.offset), c.text);
  }
}

TEST(ReportFormat, FollowsTheOptionElseTheExtension) {
  struct Case {
    const char* out;
    const char* format;
    ddhost::ReportFormat chosen;
  };
  // The extension is matched regardless of case (A.PDF gives PDF); any other extension and "-"
  // give HTML; a given format wins over the extension.
  for (const Case& c :
       {Case{"a.pdf", "", ddhost::ReportFormat::Pdf}, Case{"A.PDF", "", ddhost::ReportFormat::Pdf},
        Case{"a.html", "", ddhost::ReportFormat::Html},
        Case{"a.htm", "", ddhost::ReportFormat::Html},
        Case{"a.txt", "", ddhost::ReportFormat::Html}, Case{"-", "", ddhost::ReportFormat::Html},
        Case{"a.pdf", "html", ddhost::ReportFormat::Html},
        Case{"a.html", "pdf", ddhost::ReportFormat::Pdf}}) {
    EXPECT_EQ(ddhost::ChosenFormat({c.out, c.format, "", false}), c.chosen) << c.out << c.format;
  }
}

struct Refusal {
  const char* what;
  std::vector<std::string> arguments;  // after "report"; KEPT stands for a file that exists
  std::string message;                 // without "ddhost: "; KEPT for the file's path
};

class ReportRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ReportRefuses, WithOneLineAndLeavesTheFileAlone) {
  const Refusal& c = GetParam();
  testing_support::TemporaryFolder folder;
  const std::string existing = (folder.path() / "kept.html").string();
  // The file holds "kept" before the call; reading it back unchanged below shows the refusal wrote
  // nothing.
  std::ofstream(existing) << "kept";
  std::vector<std::string> arguments = {"report"};
  for (const std::string& argument : c.arguments) {
    // KEPT in the arguments stands for the existing file's path.
    arguments.push_back(argument == "KEPT" ? existing : argument);
  }
  const testing_support::DdhostOutcome outcome = CallDdhost(arguments);
  EXPECT_EQ(outcome.code, ddhost::kExitUsage) << c.what;
  std::string message = c.message;
  // Only the first KEPT in the message is replaced, which is all any case holds.
  if (const auto at = message.find("KEPT"); at != std::string::npos) {
    message.replace(at, 4, existing);
  }
  EXPECT_EQ(outcome.err, "ddhost: " + message + "\n") << c.what;
  EXPECT_EQ(outcome.out, "") << c.what;
  EXPECT_EQ(ReadText(existing), "kept") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportRefuses,
    testing::Values(
        Refusal{"a file that exists",
                {"--out", "KEPT"},
                "report: KEPT exists; --overwrite replaces it, or choose another --out"},
        Refusal{"a format of no kind",
                {"--out", "KEPT", "--format", "docx", "--overwrite"},
                "report: --format docx: expected html or pdf"},
        Refusal{"PDF to standard output",
                {"--out", "-", "--format", "pdf"},
                "report: a PDF is written to a file, not to standard output; give --out FILE"},
        Refusal{"no file", {}, "--out is required (see ddhost --help)"}));

TEST(ReportCommand, WritesTheFileAndReplacesItOnlyWhenAsked) {
  // The report is written into the kept folder so it stays after the test for a person to look at.
  fs::create_directories(kArtifacts);
  const fs::path file = kArtifacts / "device-report.html";
  const std::vector<std::string> call = {
      "report",      "--out", file.string(),       "--by",       "Test bench", "--set",
      "tag=FT-4711", "--set", "device_status=129", "--overwrite"};
  // The file exists with other contents first, so the call must replace it with `--overwrite`.
  std::ofstream(file) << "older";
  const testing_support::DdhostOutcome outcome = CallDdhost(call);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::string html = ReadText(file);
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(html.find("<h1>FT-4711</h1>"), std::string::npos);
  EXPECT_NE(html.find("Test bench"), std::string::npos);
}

TEST(ReportCommand, WritesHtmlToStandardOutput) {
  const testing_support::DdhostOutcome outcome =
      CallDdhost({"report", "--out", "-", "--lang", "it", "--by", "Squadra"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("<!DOCTYPE html>\n<html lang=\"it\">"));
  EXPECT_NE(outcome.out.find("Verificato da"), std::string::npos);
}

TEST(ReportCommand, PrintsPdfWithChromium) {
  std::string chromium;
  // When no PDF printer is found FindPdfPrinter throws, and the test is skipped instead of failed.
  try {
    chromium = ddhost::FindPdfPrinter();
  } catch (const ddhost::ProgramError& error) {
    GTEST_SKIP() << "Chromium is missing, so no PDF is printed: " << error.what();
  }
  fs::create_directories(kArtifacts);
  const fs::path file = kArtifacts / "device-report.pdf";
  const testing_support::DdhostOutcome outcome =
      CallDdhost({"report", "--out", file.string(), "--overwrite", "--by", "Test bench", "--set",
                  "tag=FT-4711", "--set", "device_status=129"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string pdf = ReadText(file);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  // Without pdftotext only the "%PDF-" header is checked and the test ends passing.
  if (!fs::exists("/usr/bin/pdftotext")) {
    std::cout << "pdftotext is missing (poppler-utils): the PDF's text is not checked\n";
    return;
  }
  const std::string text =
      testing_support::RunCommand("/usr/bin/pdftotext -layout '" + file.string() + "' -");
  for (const char* part :
       {"FT-4711", "Device configuration report", "Page 1 of", "Test bench", "MASS FLOW", "kg/h"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
  }
}

}  // namespace
