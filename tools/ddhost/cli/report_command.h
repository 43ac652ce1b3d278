#pragma once

// `ddhost report`: the device report written to a file as HTML or PDF, for a person to file or
// sign (docs/device-report.md).

#include <ostream>
#include <string>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/component_source.h"
#include "tools/ddhost/host/session.h"

namespace ddhost {

struct ReportChoice {
  std::string out;     // the file to write; "-": standard output (HTML only)
  std::string format;  // "html" or "pdf"; empty: told by the file's extension
  std::string by;      // who makes the report; empty: the user and host names
  bool overwrite = false;
};

enum class ReportFormat { Html, Pdf };

// The format given, else the one the extension of the file names (.html, .htm, .pdf), else HTML.
// Throws UsageError for any other format.
ReportFormat ChosenFormat(const ReportChoice& choice);

// Checks what can be checked before the device is reached (the format; a file that exists is
// replaced only with `overwrite`; Chromium for a PDF), then makes the report of the device and
// writes it. Throws UsageError for the former, ProgramError when no PDF can be printed.
void WriteReport(const ModuleChoice& module, const DeviceStateOptions& state,
                 const DeviceChoice& device, Language language, const ReportChoice& choice,
                 std::ostream& out);

}  // namespace ddhost
