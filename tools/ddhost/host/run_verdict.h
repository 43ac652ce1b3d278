#pragma once

// How a run (a method, an edit with its actions, a file's values written) ended, stated as it
// is: done only when all that was asked was done, refused when the device (or the host) did not
// take something asked of it, aborted when the run stopped early. ddhost's commands and the web
// page say it in the same words; the commands end with its exit code (docs/ddhost.md).

#include <cstdint>
#include <string>

#include "tools/ddhost/host/method_runner.h"

namespace ddhost {

enum class RunEnd : std::uint8_t { Done, Refused, Aborted };

struct RunVerdict {
  RunEnd end = RunEnd::Done;
  std::string refusal;  // what was refused: the response code's text, or the host's words

  static RunVerdict Refused(std::string what) { return {RunEnd::Refused, std::move(what)}; }
  static RunVerdict Aborted() { return {RunEnd::Aborted, {}}; }

  // Takes in the verdict of a part of the run: an abort outweighs a refusal, which outweighs
  // done; the first refusal is the one told.
  void Add(const RunVerdict& part);
  // "Done.", "Aborted" or "Refused: <what>".
  std::string Words() const;
  int ExitCode() const;
};

// A method run's verdict: refused when the device refused an exchange (whether that ended the run
// or the method went on past it), aborted when anything else raised the abort flag.
RunVerdict VerdictOf(const MethodOutcome& outcome);

}  // namespace ddhost
