#pragma once

// The device report as one self-contained HTML document, for a person to file or sign: the style
// inline with a print style (each printed page headed with the tag and footed with the moment and
// the page number), no script and nothing fetched from elsewhere; every text from outside (the
// device's, the command line's) escaped. `ddhost report` writes it, and prints it to PDF; a page
// server can serve it as it is.

#include <string>

#include "tools/ddhost/host/device_report.h"

namespace ddhost {

std::string ReportHtml(const DeviceReport& report);

}  // namespace ddhost
