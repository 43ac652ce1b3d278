// ddhost and the component module: loading it by path, by program id through the registry and
// by default, refusing what is not the component, `info`, and registration into a registry file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/registry_file.h"
#include "platform/server_registration.h"
#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "support/golden.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/app.h"

namespace {

using testing_support::ComponentModuleFile;
using testing_support::TemporaryFolder;

// The two program ids the component registers; a lone "ZAVQLT_R11530501", the part before the dot,
// is also accepted by --progid, as the loading test and one refusal show.
constexpr const char* kKernelInformationProgId = "ZAVQLT_R11530501.KernelInformation";
constexpr const char* kDDDataModelProgId = "ZAVQLT_R11530501.DDDataModel";

using Outcome = testing_support::DdhostOutcome;
using testing_support::CallDdhost;

// Written in binary mode so that the registry text keeps its plain newlines and is compared byte
// for byte by the loader.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Every occurrence of `from` in `text` replaced, so that outputs that name the build's folders
// compare with a golden file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that itself contains `from` is
  // not replaced again: replacing "a" by "aa" in "a" gives "aa" and the next search starts at 2.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// As a string, because it is passed as a command-line argument and compared with ddhost's printed
// output.
std::string ModuleFile() {
  return ComponentModuleFile().string();
}

// ---- refusals ----

// A registry that sends both program ids to a module file that is not there.
std::string RegistryToMissingModule() {
  // Both lookups succeed, program id to class id and class id to InprocServer32, but the path they
  // end in is absent, so the refusal comes from loading the module, not from the registry.
  return "DDC-REGISTRY 1\n"
         "[ZAVQLT_R11530501.KernelInformation\\CLSID]\n"
         "@=\"{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\"\n"
         "[ZAVQLT_R11530501.DDDataModel\\CLSID]\n"
         "@=\"{27F63532-198F-4452-9ABF-B15D5682E9AF}\"\n"
         "[CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\\InprocServer32]\n"
         "@=\"/nonexistent/ZAVQLT_R11530501.so\"\n"
         "[CLSID\\{27F63532-198F-4452-9ABF-B15D5682E9AF}\\InprocServer32]\n"
         "@=\"/nonexistent/ZAVQLT_R11530501.so\"\n";
}

// One case of a refused command, with what the test expects on exit and on standard error.
struct Refusal {
  const char* what;
  // Arguments; "{dir}" stands for a fresh temporary folder that holds the files below.
  std::vector<std::string> arguments;
  // The exit code ddhost must return, one of the ddhost::kExit values.
  int code;
  // The line on standard error without "ddhost: " and the newline, with "{dir}" as above: the
  // whole line, or a part of it where the rest is the system loader's wording.
  std::string message;
  // False where part of the message comes from the system loader or the registry parser, whose
  // wording the test does not fix; only the given part must then appear.
  bool whole_line = true;
};

// Parameterised over the cases below, so that each refusal is reported as its own test.
class DdhostModuleRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DdhostModuleRefusal, IsOneClearLineAndItsExitCode) {
  const Refusal& c = GetParam();
  // Each case gets its own folder, so the files below are fresh and no case sees what another
  // left.
  const TemporaryFolder folder;
  const std::string dir = folder.path().string();
  WriteFile(folder.path() / "text.so", "this is not a module\n");
  WriteFile(folder.path() / "missing-module.reg", RegistryToMissingModule());
  // A value line before any key section, which the registry reader must reject.
  WriteFile(folder.path() / "malformed.reg", "DDC-REGISTRY 1\n@=\"value before any key\"\n");
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments)
    arguments.push_back(Replaced(argument, "{dir}", dir));
  const Outcome outcome = CallDdhost(arguments);
  const std::string message = Replaced(c.message, "{dir}", dir);
  EXPECT_EQ(outcome.code, c.code) << c.what << ": " << outcome.err;
  EXPECT_EQ(outcome.out, "") << c.what;
  // An assertion rather than an expectation: the next check takes size() - 1, which on an empty
  // error output would wrap around to npos and match find's npos.
  ASSERT_TRUE(outcome.err.starts_with("ddhost: ")) << c.what << ": " << outcome.err;
  // The first newline is the last character, so the refusal is exactly one line.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << c.what << ": " << outcome.err;
  // Both branches compare with {dir} already replaced by the real folder.
  if (c.whole_line) {
    EXPECT_EQ(outcome.err, "ddhost: " + message + "\n") << c.what;
  } else {
    EXPECT_NE(outcome.err.find(message), std::string::npos) << c.what << ": " << outcome.err;
  }
}

// The module files without exports and without a class come from DDC_NO_EXPORTS_MODULE_FILE and
// DDC_CLASSLESS_MODULE_FILE, paths given to the build; other cases use files written into {dir}.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostModuleRefusal,
    testing::Values(
        Refusal{"missing module file",
                {"info", "--module", "{dir}/absent.so"},
                ddhost::kExitModule,
                "component module {dir}/absent.so: no such file"},
        Refusal{"a folder given as the module",
                {"dump", "--module", "{dir}"},
                ddhost::kExitModule,
                "component module {dir}: not a file"},
        Refusal{"a file that is not a module",
                {"info", "--module", "{dir}/text.so"},
                ddhost::kExitModule,
                "cannot load {dir}/text.so: ",
                false},
        Refusal{"a module without the exports",
                {"menu", "--module", DDC_NO_EXPORTS_MODULE_FILE},
                ddhost::kExitModule,
                std::string(DDC_NO_EXPORTS_MODULE_FILE) + ": no export DllCanUnloadNow",
                false},
        Refusal{"a module with the exports that makes no class",
                {"info", "--module", DDC_CLASSLESS_MODULE_FILE},
                ddhost::kExitModule,
                std::string(DDC_CLASSLESS_MODULE_FILE) +
                    ": class {BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B} gave no interface",
                false},
        Refusal{"a program id that is not registered",
                {"dump", "--progid", kDDDataModelProgId, "--registry", "{dir}/empty.reg"},
                ddhost::kExitModule,
                "program id ZAVQLT_R11530501.KernelInformation is not registered in "
                "{dir}/empty.reg (ddhost register enters a module)"},
        Refusal{"a registered module file that is gone",
                {"info", "--progid", "ZAVQLT_R11530501", "--registry", "{dir}/missing-module.reg"},
                ddhost::kExitModule,
                "component module /nonexistent/ZAVQLT_R11530501.so: no such file"},
        Refusal{"a malformed registry file",
                {"info", "--progid", kKernelInformationProgId, "--registry", "{dir}/malformed.reg"},
                ddhost::kExitModule,
                "{dir}/malformed.reg",
                false},
        Refusal{"a program id of another form",
                {"info", "--progid", "ZAVQLT_R11530501.Other.DDDataModel", "--registry",
                 "{dir}/empty.reg"},
                ddhost::kExitUsage,
                "--progid ZAVQLT_R11530501.Other.DDDataModel: expected a program id such as "
                "ZAVQLT_R11530501.DDDataModel, or its part before the dot"},
        Refusal{"both ways of choosing",
                {"info", "--module", "{dir}/text.so", "--progid", "ZAVQLT_R11530501"},
                ddhost::kExitUsage,
                "choose the component by --module or by --progid, not both"},
        Refusal{"registering a module that makes no class",
                {"register", "--module", DDC_CLASSLESS_MODULE_FILE, "--registry", "{dir}/r.reg"},
                ddhost::kExitModule,
                "gave no interface",
                false},
        Refusal{"a registry file that is a folder",
                {"register", "--registry", "{dir}"},
                ddhost::kExitFailure,
                "{dir}: a folder, not a registry file"}));

// ---- loading ----

std::string BlankDump(std::vector<std::string> module_options) {
  // --blank is passed on every call, so all ways of loading are compared on the same output and
  // any difference comes from the module chosen.
  std::vector<std::string> arguments{"dump", "--json", "--blank"};
  arguments.insert(arguments.end(), module_options.begin(), module_options.end());
  const Outcome outcome = CallDdhost(arguments);
  // A failed load would give empty output here, which would still compare equal between two
  // failing ways; this check makes the comparisons in the callers mean something.
  EXPECT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  return outcome.out;
}

// The registry is written through platform::RegisterModule, not through ddhost register, so this
// test does not depend on the register subcommand.
TEST(DdhostModule, EveryWayOfLoadingGivesTheSameComponent) {
  const TemporaryFolder folder;
  const std::string registry = (folder.path() / "registry.reg").string();
  platform::RegisterModule(ComponentModuleFile(), registry);

  // No module option at all: ddhost finds its component by default, and the other three ways must
  // give the same dump.
  const std::string by_default = BlankDump({});
  EXPECT_EQ(BlankDump({"--module", ModuleFile()}), by_default);
  EXPECT_EQ(BlankDump({"--progid", kDDDataModelProgId, "--registry", registry}), by_default);
  EXPECT_EQ(BlankDump({"--progid", "ZAVQLT_R11530501", "--registry", registry}), by_default);

  // An ordered_json is used; the values below are checked by key, so the order does not matter
  // here.
  const auto component = nlohmann::ordered_json::parse(by_default)["component"];
  EXPECT_EQ(component["deviceName"], "Tavorin / 40 / V1.06.0x");
  EXPECT_EQ(component["localVersion"], " 1.4.188.39");
  EXPECT_EQ(component["serverName"], "ZAVQLT_R11530501.dll");
  EXPECT_EQ(component["stdMenuEntries"]["12"], "__ZAV__connection_menu");
}

TEST(DdhostModule, ProgramIdOriginNamesTheRegistry) {
  const TemporaryFolder folder;
  const std::string registry = (folder.path() / "registry.reg").string();
  platform::RegisterModule(ComponentModuleFile(), registry);
  const Outcome outcome =
      CallDdhost({"info", "--progid", kKernelInformationProgId, "--registry", registry});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  // The first line names the module file the program id led to, then the id's part before the dot
  // and the registry it came from, although the full id was asked for.
  EXPECT_TRUE(outcome.out.starts_with("component          " + ModuleFile() +
                                      " (program id ZAVQLT_R11530501 in " + registry + ")\n"))
      << outcome.out;
}

// ---- info ----

TEST(DdhostModule, InfoShowsIdentityMenusVersionAndRegistration) {
  const TemporaryFolder folder;
  const std::string registry = (folder.path() / "registry.reg").string();
  const Outcome outcome = CallDdhost({"info", "--module", ModuleFile(), "--registry", registry});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  // The module folder and the registry path depend on the build and on the temporary folder, so
  // both are replaced by fixed marks before comparing with the golden file.
  std::string shown =
      Replaced(outcome.out, ComponentModuleFile().parent_path().string(), "<module folder>");
  shown = Replaced(shown, registry, "<registry>");
  testing_support::ExpectGolden(shown, "ddhost_info.txt");
}

// ---- registration ----

TEST(DdhostModule, RegistrationRoundTripIsIdempotent) {
  const TemporaryFolder folder;
  // The folder of the registry is made on the first registration.
  const std::filesystem::path registry = folder.path() / "config" / "registry.reg";
  // The same module and registry options follow every subcommand in this test.
  const std::vector<std::string> where{"--module", ModuleFile(), "--registry", registry.string()};
  // Each step must succeed and write nothing to standard error; its standard output is returned
  // for the checks that follow.
  const auto run = [&](std::string command) {
    std::vector<std::string> arguments{std::move(command)};
    arguments.insert(arguments.end(), where.begin(), where.end());
    const Outcome outcome = CallDdhost(arguments);
    EXPECT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  };
  const std::string module = ModuleFile();
  // The lines info and register print under each program id, telling whether that id leads to this
  // module.
  const std::string here = "  registered, this module\n";
  const std::string absent = "  not registered\n";

  // Removing what is not there changes nothing and makes no file.
  std::string out = run("unregister");
  EXPECT_TRUE(out.starts_with(module + " was not registered in " + registry.string() +
                              "; nothing to remove\n"))
      << out;
  // Unregistering from a registry that does not exist leaves it absent, folder included.
  EXPECT_FALSE(std::filesystem::exists(registry));

  out = run("register");
  EXPECT_TRUE(out.starts_with("registered " + module + " in " + registry.string() + "\n")) << out;
  // The padding after each program id aligns the class ids in one column, since the two ids differ
  // in length.
  EXPECT_NE(out.find(std::string(kKernelInformationProgId) +
                     "  {BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}" + here),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(std::string(kDDDataModelProgId) +
                     "        {27F63532-198F-4452-9ABF-B15D5682E9AF}" + here),
            std::string::npos)
      << out;
  // Checked in the file itself, not only in ddhost's message: each program id must lead to this
  // module.
  for (const char* prog_id : {kKernelInformationProgId, kDDDataModelProgId}) {
    const auto location = platform::FindServerInFile(registry, prog_id);
    ASSERT_TRUE(location) << prog_id;
    EXPECT_EQ(location->module_file, ComponentModuleFile());
  }
  // The registry as formatted after the first registration, to compare with after the second.
  const std::string registered_text =
      platform::FormatRegistry(platform::LoadRegistryFile(registry));

  out = run("register");
  EXPECT_TRUE(out.starts_with(module + " was already registered in " + registry.string() +
                              "; its entries are written again\n"))
      << out;
  // Writing the entries again leaves the registry, as formatted, exactly as it was.
  EXPECT_EQ(platform::FormatRegistry(platform::LoadRegistryFile(registry)), registered_text);

  out = run("info");
  EXPECT_NE(out.find(here), std::string::npos) << out;

  out = run("unregister");
  EXPECT_TRUE(out.starts_with("unregistered " + module + " from " + registry.string() + "\n"))
      << out;
  // After removal neither program id is reported as leading to this module.
  EXPECT_EQ(out.find(here), std::string::npos) << out;
  EXPECT_NE(out.find(absent), std::string::npos) << out;
  for (const char* prog_id : {kKernelInformationProgId, kDDDataModelProgId}) {
    EXPECT_FALSE(platform::FindServerInFile(registry, prog_id)) << prog_id;
  }

  // A second removal finds nothing and says so, as the first one did.
  out = run("unregister");
  EXPECT_TRUE(out.starts_with(module + " was not registered in " + registry.string() +
                              "; nothing to remove\n"))
      << out;
}

// Register and unregister must touch only this module's keys: an unrelated server entry written
// beforehand survives both.
TEST(DdhostModule, RegistrationKeepsWhatOthersPutInTheRegistry) {
  const TemporaryFolder folder;
  const std::filesystem::path registry = folder.path() / "registry.reg";
  WriteFile(
      registry,
      "DDC-REGISTRY 1\n[Other.Server\\CLSID]\n@=\"{00000000-0000-0000-0000-000000000001}\"\n");
  const std::vector<std::string> where{"--module", ModuleFile(), "--registry", registry.string()};
  std::vector<std::string> enter{"register"};
  enter.insert(enter.end(), where.begin(), where.end());
  std::vector<std::string> remove{"unregister"};
  remove.insert(remove.end(), where.begin(), where.end());
  ASSERT_EQ(CallDdhost(enter).code, ddhost::kExitOk);
  ASSERT_EQ(CallDdhost(remove).code, ddhost::kExitOk);
  EXPECT_EQ(platform::LoadRegistryFile(registry).GetValue("Other.Server\\CLSID"),
            "{00000000-0000-0000-0000-000000000001}");
}

// ---- other subcommands, whole ----

TEST(DdhostModule, BlankJsonDumpIsTheGoldenOne) {
  // The blank dump of the default component, whole, against its golden file.
  testing_support::ExpectGolden(BlankDump({}), "ddhost_dump_blank.json");
}

// The menu tree, whole, against its golden file.
TEST(DdhostModule, MenuTreeIsTheGoldenOne) {
  const Outcome outcome = CallDdhost({"menu"});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  testing_support::ExpectGolden(outcome.out, "ddhost_menu.txt");
}

}  // namespace
