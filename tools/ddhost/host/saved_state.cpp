/*
 * Turns a session's device state into state-file text. When a remote device's reads left values
 * out, it refuses unless `partial` is set. SavedState checks Session::unread(). If values are
 * missing and `partial` is false, it throws DeviceError; if `partial` is true, it writes one note
 * line. In both allowed cases it formats Session::DeviceState().
 */
#include "tools/ddhost/host/saved_state.h"

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/state_file.h"

namespace ddhost {
namespace {

std::string Names(const std::vector<UnreadValue>& unread) {
  std::string names;
  for (const UnreadValue& value : unread) {
    if (!names.empty()) names += ", ";
    names += value.name;
  }
  return names;
}

std::string Count(std::size_t count) {
  // Count(1) gives "1 value"; Count(0) and Count(3) give "0 values" and "3 values".
  return std::to_string(count) + (count == 1 ? " value" : " values");
}

}  // namespace

std::string SavedState(const Session& session, bool partial, std::ostream& notes) {
  const std::vector<UnreadValue>& unread = session.unread();
  if (!unread.empty() && !partial) {
    throw DeviceError(Count(unread.size()) + " could not be read from the device, so no state " +
                      "was written (--partial writes the values that were read): " + Names(unread));
  }
  if (!unread.empty()) {
    notes << "note: the state written lacks " << Count(unread.size())
          << " that could not be read from the device: " << Names(unread) << "\n";
  }
  return FormatState(session.DeviceState());
}

}  // namespace ddhost
