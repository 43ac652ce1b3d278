// The manual page describes every subcommand and option that ddhost's own help lists, so that
// the two cannot drift apart.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/component_module.h"
#include "support/ddhost_call.h"

namespace {

std::string ManualPage() {
  const std::vector<std::uint8_t> bytes = testing_support::SourceFile("docs/ddhost.1.in");
  return std::string(bytes.begin(), bytes.end());
}

std::string Help(const std::vector<std::string>& arguments) {
  const testing_support::DdhostOutcome outcome = testing_support::CallDdhost(arguments);
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  return outcome.out;
}

// The subcommands in the list that `ddhost --help` ends with: one indented name a line.
std::set<std::string> Subcommands(const std::string& help) {
  std::set<std::string> names;
  std::istringstream lines(help);
  std::string line;
  bool in_list = false;
  const std::regex entry(R"(^\s+([a-z][a-z-]*)\s)");
  while (std::getline(lines, line)) {
    if (line.rfind("SUBCOMMANDS:", 0) == 0 || line.rfind("Subcommands:", 0) == 0) {
      in_list = true;
    } else if (std::smatch match; in_list && std::regex_search(line, match, entry)) {
      names.insert(match[1]);
    }
  }
  return names;
}

// Every long option that the help of ddhost and of all its subcommands shows.
std::set<std::string> LongOptions(const std::string& help) {
  std::set<std::string> options;
  const std::regex option(R"((?:^|[\s,])(--[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    options.insert((*it)[1]);
  }
  return options;
}

// As the manual page writes it: every hyphen escaped.
std::string InRoff(const std::string& text) {
  std::string roff;
  for (const char c : text) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

// Whether a section heading starts with `name`: `.SS name` or `.SS "name ARGUMENTS"`.
bool HasSection(const std::string& page, const std::string& name) {
  for (const std::string& opening : {"\n.SS " + name, "\n.SS \"" + name}) {
    for (std::size_t at = page.find(opening); at != std::string::npos;
         at = page.find(opening, at + 1)) {
      const char next = at + opening.size() < page.size() ? page[at + opening.size()] : '\n';
      if (next == ' ' || next == '"' || next == '\n') return true;
    }
  }
  return false;
}

TEST(DdhostManualPage, DescribesEverySubcommandAndOption) {
  const std::string page = ManualPage();

  const std::set<std::string> subcommands = Subcommands(Help({"--help"}));
  EXPECT_GE(subcommands.size(), 11u) << "the subcommand list of --help was not found";
  for (const std::string& name : subcommands) {
    EXPECT_TRUE(HasSection(page, InRoff(name))) << "no section .SS " << name;
  }

  const std::set<std::string> options = LongOptions(Help({"--help-all"}));
  EXPECT_GE(options.size(), 20u) << "the options of --help-all were not found";
  for (const std::string& option : options) {
    EXPECT_NE(page.find(InRoff(option)), std::string::npos) << "no " << option;
  }
}

}  // namespace
