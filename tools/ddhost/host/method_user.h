#pragma once

// The person at the other end of a method run, as ddhost's method runner needs them: the host's
// user interface, and why the person ended a run, if they did. The terminal is one such user; the
// web page's dialog is another.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "refhost/user_interface.h"

namespace ddhost {

// Entries in a row that do not fit before a prompt gives up, for every user that prompts.
inline constexpr int kMaxRefusedAnswers = 3;

class MethodUser : public refhost::UserInterface {
 public:
  // Why the user ended the run (a cancelled prompt, an answer that does not fit), if they did;
  // the first reason is kept until Reset.
  virtual const std::optional<std::string>& cancelled() const = 0;
  virtual void Reset() = 0;

  // How an entry for a prompt is read (the runner sets it: numbers as its language writes them,
  // within the prompted variable's range): the entry as the method's host reads it, or nothing
  // with why in `problem`.
  using EntryReader =
      std::function<std::optional<std::string>(std::string_view variable, std::string_view entry,
                                               const host::Variant& current, std::string& problem)>;
  void SetEntryReader(EntryReader reader) { entry_reader_ = std::move(reader); }

 protected:
  // The entry read by the runner's rule; without one, as the method's host reads it.
  std::optional<std::string> ReadEntry(std::string_view variable, std::string_view entry,
                                       const host::Variant& current, std::string& problem) const;

 private:
  EntryReader entry_reader_;
};

}  // namespace ddhost
