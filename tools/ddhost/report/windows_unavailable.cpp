// The report in the Windows build: its HTML is the same, but PDF is printed by starting Chromium
// as a POSIX process, so that build prints none and says so. Who makes the report and the local
// zone come from what Windows gives every program: its environment and the C library's clock.

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/report/report_origin.h"
#include "tools/ddhost/report/report_pdf.h"

namespace ddhost {
namespace {

constexpr const char* kNoPdf =
    "report: PDF is not available in the Windows build; write HTML with --format html";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Seconds from 1970-01-01 to the calendar moment `time` names, whatever its zone.
std::int64_t CalendarSeconds(const std::tm& time) {
  using namespace std::chrono;
  const year_month_day date{year(time.tm_year + 1900),
                            month(static_cast<unsigned>(time.tm_mon + 1)),
                            day(static_cast<unsigned>(time.tm_mday))};
  return sys_days(date).time_since_epoch() / seconds(1) + time.tm_hour * 3600 + time.tm_min * 60 +
         time.tm_sec;
}

}  // namespace

std::string FindPdfPrinter() {
  throw ProgramError(kNoPdf);
}

std::string PrintPdf(const std::string&, const std::string&) {
  throw ProgramError(kNoPdf);
}

std::string UserAtHost() {
  const std::string user = Environment("USERNAME");
  const std::string host = Environment("COMPUTERNAME");
  if (user.empty() || host.empty()) return user + host;
  return user + "@" + host;
}

std::int32_t LocalUtcOffset(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  // Both results live in the C library's one buffer: each is copied before the next call.
  const std::tm* local = std::localtime(&moment);
  if (local == nullptr) return 0;
  const std::tm local_time = *local;
  const std::tm* utc = std::gmtime(&moment);
  if (utc == nullptr) return 0;
  return static_cast<std::int32_t>(CalendarSeconds(local_time) - CalendarSeconds(*utc));
}

}  // namespace ddhost
