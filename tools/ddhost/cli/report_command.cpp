#include "tools/ddhost/cli/report_command.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/device_report.h"
#include "tools/ddhost/report/report_html.h"
#include "tools/ddhost/report/report_origin.h"
#include "tools/ddhost/report/report_pdf.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

constexpr const char* kStandardOutput = "-";

bool EndsWith(std::string text, std::string_view ending) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text.ends_with(ending);
}

std::string Shown(const std::string& path) {
  return Printable(path, kShownPathBytes);
}

// Refuses a file that exists, unless it may be replaced.
void CheckFree(const ReportChoice& choice) {
  if (choice.out == kStandardOutput || choice.overwrite) return;
  std::error_code error;
  if (std::filesystem::symlink_status(choice.out, error).type() !=
      std::filesystem::file_type::not_found) {
    throw UsageError("report: " + Shown(choice.out) +
                     " exists; --overwrite replaces it, or choose another --out");
  }
}

void WriteFile(const ReportChoice& choice, const std::string& bytes, std::ostream& out) {
  if (choice.out == kStandardOutput) {
    out << bytes;
    return;
  }
  // Checked again: the device may have taken long enough for someone to make the file meanwhile.
  CheckFree(choice);
  std::ofstream file(choice.out, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  if (!file) throw UsageError("report: " + Shown(choice.out) + ": cannot write the file");
}

}  // namespace

ReportFormat ChosenFormat(const ReportChoice& choice) {
  if (choice.format == "html") return ReportFormat::Html;
  if (choice.format == "pdf") return ReportFormat::Pdf;
  if (!choice.format.empty()) {
    throw UsageError("report: --format " + Printable(choice.format) + ": expected html or pdf");
  }
  return EndsWith(choice.out, ".pdf") ? ReportFormat::Pdf : ReportFormat::Html;
}

void WriteReport(const ModuleChoice& module, const DeviceStateOptions& state,
                 const DeviceChoice& device, Language language, const ReportChoice& choice,
                 std::ostream& out) {
  const ReportFormat format = ChosenFormat(choice);
  if (format == ReportFormat::Pdf && choice.out == kStandardOutput) {
    throw UsageError("report: a PDF is written to a file, not to standard output; give --out FILE");
  }
  CheckFree(choice);
  const std::string chromium = format == ReportFormat::Pdf ? FindPdfPrinter() : std::string();

  Session session(module, state, device);
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  ReportOrigin origin;
  origin.made_by = choice.by.empty() ? UserAtHost() : choice.by;
  origin.seconds = now.time_since_epoch().count();
  origin.utc_offset_seconds = LocalUtcOffset(origin.seconds);
  origin.connection = device.url;
  const std::string html = ReportHtml(MakeDeviceReport(session, origin, language));
  WriteFile(choice, format == ReportFormat::Pdf ? PrintPdf(chromium, html) : html, out);
}

}  // namespace ddhost
