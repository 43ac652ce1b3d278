#pragma once

// What a capture file (--pcap) says while a session runs: a FIFO waited for, a capture that
// stopped. Each is one "note: …" line on standard error, so that the session's own output stays
// as it is.

#include <ostream>
#include <string>

#include "tools/hartio/hartip/pcap_writer.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {

// Notes to `err`; none when it is null.
inline hartip::CaptureNotes CaptureNotesTo(std::ostream* err) {
  if (err == nullptr) return {};
  return [err](const std::string& line) {
    *err << "note: " << Printable(line, kShownErrorBytes) << std::endl;
  };
}

}  // namespace ddhost
