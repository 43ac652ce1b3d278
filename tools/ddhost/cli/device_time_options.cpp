/*
 * Registers the `--at` and `--clock` options on a CLI11 command, so that a malformed seconds value
 * or a clock other than frozen or wall is rejected while the command line is parsed.
 */
#include "tools/ddhost/cli/device_time_options.h"

#include <CLI/CLI.hpp>

namespace ddhost {

void AddDeviceTimeOptions(CLI::App& command, std::string& at, DeviceTimeChoice& choice) {
  command
      .add_option("--at", at,
                  "Show the simulated device after its process has run SECONDS (it stays there)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // A CLI11 validator passes a value by returning an empty string; any other string
            // becomes the error message shown for the text that ParseSeconds refused.
            return ParseSeconds(text)
                       ? std::string()
                       : "expected a number of seconds from 0 to 1e9, not \"" + text + "\"";
          },
          "SECONDS"));
  command
      .add_option("--clock", choice.clock,
                  "frozen: the device as its state gives it; wall: its process runs on the wall "
                  "clock (serve's default)")
      ->check(CLI::IsMember({"frozen", "wall"}));
}

}  // namespace ddhost
