// Options of `ddhost serve` and `ddhost ui` that do not apply, or that are empty, are refused in
// one line rather than passed over: a server that ignored one would serve where, or how, it was
// not asked to. Each runs in a process of its own, as a server that took the option would serve
// on and never return.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/ddhost_program.h"

namespace {

using testing_support::ServeProgram;
using namespace std::chrono_literals;

TEST(ServeOptions, ThoseThatDoNotApplyAreRefusedInOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string hartip_alone = " is for HART-IP; it does not apply with --serial";
  const std::string serial_alone = " is for a serial line; it does not apply without --serial";
  const Case cases[] = {
      {{"serve", "--serial", ""},
       "--serial: expected a serial port's path or pty, not \"\" (see ddhost --help)"},
      {{"serve", "--serial", "pty", "--port", "5095"}, "serve: --port" + hartip_alone},
      {{"serve", "--serial", "pty", "--bind", "127.0.0.2"}, "serve: --bind" + hartip_alone},
      {{"serve", "--serial", "pty", "--idle-timeout", "60"},
       "serve: --idle-timeout" + hartip_alone},
      {{"serve", "--serial", "pty", "--max-connections", "4"},
       "serve: --max-connections" + hartip_alone},
      {{"serve", "--serial", "pty", "--turnaround", "50"},
       "serve: --turnaround is the wait of --line-timing; give --line-timing too"},
      {{"serve", "--port", "0", "--line-timing"}, "serve: --line-timing" + serial_alone},
      {{"serve", "--port", "0", "--turnaround", "50"}, "serve: --turnaround" + serial_alone},
      {{"serve", "--port", "0", "--bind", ""},
       "--bind: expected an address, not \"\" (see ddhost --help)"},
      {{"serve", "--port", "0", "--plant", ""},
       "--plant: expected a file's path, not \"\" (see ddhost --help)"},
      {{"ui", "--port", "0", "--bind", ""},
       "--bind: expected an address, not \"\" (see ddhost --help)"},
      {{"ui", "--port", "0", "--device", ""},
       "--device: expected a device's URL, not \"\" (see ddhost --help)"},
  };
  for (const Case& c : cases) {
    ServeProgram program(c.arguments, /*with_errors=*/true);
    EXPECT_EQ(program.Line(60s), "ddhost: " + c.error);
    const int status = program.End(30s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2)
        << testing::PrintToString(c.arguments) << " " << status;
  }
}

}  // namespace
