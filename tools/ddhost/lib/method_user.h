#pragma once

// The person at the other end of a method run, as ddhost's method runner needs them: the host's
// user interface, and why the person ended a run, if they did. The terminal is one such user; the
// web page's dialog is another.

#include <optional>
#include <string>

#include "refhost/user_interface.h"

namespace ddhost {

class MethodUser : public refhost::UserInterface {
 public:
  // Why the user ended the run (a cancelled prompt, an answer that does not fit), if they did;
  // the first reason is kept until Reset.
  virtual const std::optional<std::string>& cancelled() const = 0;
  virtual void Reset() = 0;
};

}  // namespace ddhost
