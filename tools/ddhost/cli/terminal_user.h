#pragma once

// The user of ddhost's method runs: messages and prompts are written to a stream, and prompts
// take the answers given on the command line in order, then lines from the input. A prompt that
// finds neither (the input has ended) is cancelled, which ends the run; so is one that reads
// kMaxRefusedAnswers lines in a row that do not fit, or a line longer than kMaxAnswerBytes. A
// prompt that reads the input is always shown, on `asking` (the terminal), even when the rest of
// the dialogue is not.

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/host/method_user.h"

namespace ddhost {

class TerminalUser final : public MethodUser {
 public:
  TerminalUser(const std::vector<std::string>& answers, std::ostream& out, std::ostream& asking,
               std::istream& in)
      : answers_(answers.begin(), answers.end()), out_(&out), asking_(&asking), in_(&in) {}

  bool ShowMessage(std::string_view text) override;
  bool ShowResponseCode(std::int32_t command, std::int32_t code, std::string_view text) override;
  std::optional<std::string> PromptForValue(std::string_view text, std::string_view variable,
                                            const host::Variant& current) override;

  const std::optional<std::string>& cancelled() const override { return cancelled_; }
  void Reset() override { cancelled_.reset(); }

 private:
  void Cancel(std::string reason);

  std::deque<std::string> answers_;
  std::ostream* out_;
  std::ostream* asking_;
  std::istream* in_;
  std::optional<std::string> cancelled_;
};

}  // namespace ddhost
