#include "tools/ddhost/cli/terminal_user.h"

#include <istream>
#include <ostream>

#include "tools/ddhost/base/bounded_input.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {

bool TerminalUser::ShowMessage(std::string_view text) {
  *out_ << text << "\n";
  return true;
}

bool TerminalUser::ShowResponseCode(std::int32_t command, std::int32_t code,
                                    std::string_view text) {
  *out_ << "command " << command << " answered response code " << code;
  if (!text.empty()) *out_ << ": " << text;
  *out_ << "\n";
  return true;
}

std::optional<std::string> TerminalUser::PromptForValue(std::string_view text,
                                                        std::string_view variable,
                                                        const host::Variant& current) {
  const auto ask = [&](std::ostream& to) {
    to << text << " [" << variable << " = " << PlainValue(current) << "]: " << std::flush;
  };
  if (!answers_.empty()) {
    ask(*out_);
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    *out_ << Printable(answer) << "\n";
    // The host refuses an entry that the variable cannot hold; say which one it was and why.
    std::string problem;
    std::optional<std::string> read = ReadEntry(variable, answer, current, problem);
    if (!read) {
      Cancel("the answer " + Quoted(answer) + " does not fit " + std::string(variable) + ": " +
             problem);
    }
    return read;
  }
  ask(*asking_);
  for (int refused = 0;;) {
    const std::optional<InputLine> line = ReadBoundedLine(*in_, kMaxAnswerBytes);
    if (!line) break;
    if (line->too_long) {
      *asking_ << "\n";
      Cancel("the answer to the prompt for " + std::string(variable) + " is longer than " +
             std::to_string(kMaxAnswerBytes) + " bytes");
      return std::nullopt;
    }
    std::string problem;
    if (std::optional<std::string> read = ReadEntry(variable, line->text, current, problem)) {
      return read;
    }
    *asking_ << Quoted(line->text) << " does not fit " << variable << ": " << problem;
    // Input that never fits (a script answering every prompt the same) must not go on forever.
    if (++refused == kMaxRefusedAnswers) {
      *asking_ << "\n";
      Cancel(std::to_string(kMaxRefusedAnswers) + " answers in a row did not fit " +
             std::string(variable));
      return std::nullopt;
    }
    *asking_ << "; try again\n";
    ask(*asking_);
  }
  *asking_ << "\n";
  Cancel("no answer to the prompt for " + std::string(variable));
  return std::nullopt;
}

void TerminalUser::Cancel(std::string reason) {
  if (!cancelled_) cancelled_ = std::move(reason);
}

}  // namespace ddhost
