/*
 * Combines the verdicts of a run's parts and turns a verdict into its words and exit code;
 * VerdictOf maps a method's outcome to one.
 */
#include "tools/ddhost/host/run_verdict.h"

#include "tools/ddhost/base/errors.h"

namespace ddhost {

void RunVerdict::Add(const RunVerdict& part) {
  // The first refusal text is kept even when the verdict is already aborted.
  if (part.end == RunEnd::Refused && refusal.empty()) refusal = part.refusal;
  // Relies on enumerator order Done < Refused < Aborted.
  if (part.end > end) end = part.end;
}

std::string RunVerdict::Words() const {
  switch (end) {
    case RunEnd::Done:
      return "Done.";
    case RunEnd::Refused:
      return "Refused: " + refusal;
    case RunEnd::Aborted:
      return "Aborted";
  }
  return "Done.";
}

int RunVerdict::ExitCode() const {
  switch (end) {
    case RunEnd::Done:
      return kExitOk;
    case RunEnd::Refused:
      return kExitFailure;
    case RunEnd::Aborted:
      return kExitAborted;
  }
  return kExitOk;
}

RunVerdict VerdictOf(const MethodOutcome& outcome) {
  // An abort caused by a refusal is reported as Refused.
  if (outcome.aborted && !outcome.ended_by_refusal) return RunVerdict::Aborted();
  if (!outcome.refused.empty()) return RunVerdict::Refused(outcome.refused);
  return {};
}

}  // namespace ddhost
