#pragma once

// The report's style sheet: how it looks on screen and on paper.

#include <string>

#include "tools/ddhost/host/device_report.h"

namespace ddhost {

// The whole style sheet, with the printed pages' header and footer filled in from `report`.
std::string ReportStyle(const DeviceReport& report);

// `text` as a CSS string in double quotes that cannot end the string, the rule or the style
// element, whatever it holds.
std::string CssString(const std::string& text);

}  // namespace ddhost
