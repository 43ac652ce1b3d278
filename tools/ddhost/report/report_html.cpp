/*
 * Renders a DeviceReport as one HTML document. HtmlWriter writes into a string stream in a fixed
 * order: the head with the inline style, a header of report facts, the identity table, the status
 * section, the parameter groups and the signature lines. Every text from the report goes through
 * Text, which HTML-escapes it. Fixed words come from WordIn in the report's language, which also
 * sets the document's lang attribute.
 */
#include "tools/ddhost/report/report_html.h"

#include <sstream>

#include "tools/ddhost/base/host_words.h"
#include "tools/ddhost/report/report_style.h"
#include "tools/shown_text/html_text.h"

namespace ddhost {
namespace {

// A language as HTML names it; the romanised Japanese is Japanese in Latin script.
std::string LanguageTag(Language language) {
  return language == Language::Japanese ? "ja-Latn" : std::string(CodeOf(language));
}

Word SeverityWord(Severity severity) {
  switch (severity) {
    case Severity::Notice:
      return Word::Notice;
    case Severity::Warning:
      return Word::Warning;
    case Severity::Malfunction:
      // Malfunction breaks out to the shared return below, which also covers any value outside the
      // listed cases.
      break;
  }
  return Word::Malfunction;
}

std::string SeverityClass(Severity severity) {
  // The CSS class is the severity's name as SeverityName spells it.
  return std::string(SeverityName(severity));
}

class HtmlWriter {
 public:
  explicit HtmlWriter(const DeviceReport& report) : report_(report) {}

  // Meant for one call per writer: a second call would append to out_ and repeat the whole
  // document. ReportHtml uses a fresh writer for each report.
  std::string Document() {
    out_ << "<!DOCTYPE html>\n<html lang=\"" << LanguageTag(report_.language) << "\">\n<head>\n"
         << "<meta charset=\"utf-8\">\n"
         << "<title>" << Said(Word::ReportTitle) << " – " << Text(report_.tag)
         << "</title>\n<style>" << ReportStyle(report_) << "</style>\n</head>\n<body>\n";
    Heading();
    Identity();
    Status();
    Parameters();
    Signatures();
    out_ << "</body>\n</html>\n";
    return out_.str();
  }

 private:
  Language language() const { return report_.language; }
  std::string Said(Word word) const { return Text(WordIn(language(), word)); }
  static std::string Text(std::string_view text) { return HtmlEscaped(text); }

  void Heading() {
    out_ << "<header>\n<p class=\"kind\">" << Said(Word::ReportTitle) << "</p>\n<h1>"
         << Text(report_.tag) << "</h1>\n";
    out_ << "<p class=\"descriptor\">" << Text(report_.descriptor) << "</p>\n";
    out_ << "<table class=\"facts\">\n"
         << "<tr><th>" << Said(Word::MadeAt) << "</th><td>" << Text(report_.made_at)
         << "</td></tr>\n<tr><th>" << Said(Word::MadeBy) << "</th><td>" << Text(report_.made_by)
         << "</td></tr>\n<tr><th>" << Said(Word::Connection) << "</th><td>"
         << Text(report_.connection) << "</td></tr>\n</table>\n</header>\n";
  }

  // The identity in two columns of label and value, read down the left one first.
  void Identity() {
    const std::vector<ReportRow>& rows = report_.identity;
    out_ << "<section class=\"identity\">\n<h2>" << Said(Word::Identity)
         << "</h2>\n<table class=\"pairs\">\n";
    // Rounding up puts the extra row in the left column. With 5 rows, half is 3: rows 0–2 go on
    // the left beside rows 3–4, and the third line has one pair.
    const std::size_t half = (rows.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
      out_ << "<tr>" << Pair(rows[i]);
      if (i + half < rows.size()) out_ << Pair(rows[i + half]);
      out_ << "</tr>\n";
    }
    out_ << "</table>\n</section>\n";
  }

  // A row of no variable is a fact of the host, the long address: its bytes stay on one line.
  static std::string Pair(const ReportRow& row) {
    std::string value = Text(row.value);
    if (!row.unit.empty()) value += " " + Text(row.unit);
    return "<th>" + Text(row.label) + "</th><td" + (row.name.empty() ? " class=\"code\"" : "") +
           ">" + value + "</td>";
  }

  // The summary, the device status whatever it says, and each byte of the device's own status
  // that says something; the bytes that say nothing are told in one sentence.
  void Status() {
    out_ << "<section class=\"status\">\n<h2>" << Said(Word::DeviceStatus) << "</h2>\n"
         << "<p class=\"summary\">" << Text(report_.summary.label) << ": <strong>"
         << Text(report_.summary.value) << "</strong></p>\n"
         << "<table class=\"status\">\n<colgroup><col class=\"label\"><col class=\"value\">"
         << "<col class=\"bits\"></colgroup>\n<thead><tr><th>" << Said(Word::Parameter)
         << "</th><th>" << Said(Word::Value) << "</th><th>" << Said(Word::Meaning)
         << "</th></tr></thead>\n<tbody>\n";
    // The first status byte is always shown, even when clear. Each later clear byte is counted and
    // skipped, and any count above zero adds a single note instead.
    std::size_t left_out = 0;
    for (std::size_t i = 0; i < report_.status.size(); ++i) {
      const ReportStatusByte& byte = report_.status[i];
      if (i > 0 && byte.clear) {
        ++left_out;
        continue;
      }
      out_ << "<tr><td>" << Text(byte.row.label) << "</td><td class=\"value\">" << Text(byte.code)
           << "</td><td>" << Bits(byte) << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n";
    if (left_out > 0) out_ << "<p class=\"note\">" << Said(Word::OtherStatusClear) << "</p>\n";
    // The names of values that were not read are listed, comma-separated, in one note.
    if (!report_.not_read.empty()) {
      out_ << "<p class=\"note\">" << Said(Word::NotReadValues) << ": ";
      for (std::size_t i = 0; i < report_.not_read.size(); ++i) {
        out_ << (i > 0 ? ", " : "") << Text(report_.not_read[i]);
      }
      out_ << "</p>\n";
    }
    out_ << "</section>\n";
  }

  std::string Bits(const ReportStatusByte& byte) const {
    // With no bit set, a clear byte says that no bit is set, and any other byte gets an empty
    // cell.
    if (byte.set.empty()) return byte.clear ? Said(Word::NoBitSet) : std::string();
    std::string list = "<ul class=\"bits\">";
    for (const ReportStatusBit& bit : byte.set) {
      // A bit with a severity gets that severity's class and word; a bit without one is listed
      // plain.
      if (bit.severity) {
        list += "<li class=\"" + SeverityClass(*bit.severity) + "\">" + Text(bit.text) +
                " <span class=\"severity\">" + Said(SeverityWord(*bit.severity)) + "</span></li>";
      } else {
        list += "<li>" + Text(bit.text) + "</li>";
      }
    }
    return list + "</ul>";
  }

  void Parameters() {
    out_ << "<section class=\"parameters\">\n<h2>" << Said(Word::Parameters) << "</h2>\n";
    // With no sections, a note is written, but the section element and its heading still appear.
    if (report_.sections.empty()) {
      out_ << "<p class=\"note\">" << Said(Word::NoParameters) << "</p>\n";
    }
    for (const ReportSection& section : report_.sections) Group(section);
    out_ << "</section>\n";
  }

  // A menu's heading: its label, below the root's own groups with the menus above it for a path.
  void Group(const ReportSection& section) {
    // depth counts labels from the root down. Depth 1 or 2 gets an h3 with the last label alone.
    // Deeper groups get an h4 with the path that skips the root: labels [Root, A, B, C] give "A ›
    // B › " then "C".
    const std::size_t depth = section.labels.size();
    const char* heading = depth <= 2 ? "h3" : "h4";
    out_ << "<section class=\"group\">\n<" << heading << ">";
    if (depth > 2) {
      out_ << "<span class=\"path\">";
      for (std::size_t i = 1; i + 1 < depth; ++i) out_ << Text(section.labels[i]) << " › ";
      out_ << "</span>";
    }
    // labels must not be empty, since back() is read.
    out_ << Text(section.labels.back());
    if (section.continued) {
      out_ << " <span class=\"continued\">(" << Said(Word::Continued) << ")</span>";
    }
    out_ << "</" << heading << ">\n";
    // A group without rows is written as a heading alone.
    if (!section.rows.empty()) Values(section.rows);
    out_ << "</section>\n";
  }

  void Values(const std::vector<ReportRow>& rows) {
    out_ << "<table class=\"values\">\n<colgroup><col class=\"label\"><col class=\"value\">"
         << "<col class=\"unit\"></colgroup>\n<thead><tr><th>" << Said(Word::Parameter)
         << "</th><th>" << Said(Word::Value) << "</th><th>" << Said(Word::Unit)
         << "</th></tr></thead>\n<tbody>\n";
    for (const ReportRow& row : rows) {
      out_ << "<tr><td>" << Text(row.label) << "</td><td class=\"value\">" << Text(row.value)
           << "</td><td class=\"unit\">" << Text(row.unit) << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n";
  }

  // Lines to sign on: the maker's name as given, the rest left for the pen.
  void Signatures() {
    out_ << "<section class=\"signatures\">\n<h2>" << Said(Word::Approval) << "</h2>\n"
         << "<table class=\"sign\">\n<colgroup><col class=\"role\"><col class=\"person\">"
         << "<col class=\"person\"></colgroup>\n<thead><tr><th></th><th>" << Said(Word::MadeBy)
         << "</th><th>" << Said(Word::CheckedBy) << "</th></tr></thead>\n<tbody>\n"
         << "<tr><th>" << Said(Word::Name) << "</th><td>" << Text(report_.made_by)
         << "</td><td></td></tr>\n"
         << "<tr><th>" << Said(Word::Date) << "</th><td></td><td></td></tr>\n"
         << "<tr><th>" << Said(Word::Signature) << "</th><td></td><td></td></tr>\n"
         << "</tbody>\n</table>\n</section>\n";
  }

  // A reference, so the report must outlive the writer.
  const DeviceReport& report_;
  std::ostringstream out_;
};

}  // namespace

std::string ReportHtml(const DeviceReport& report) {
  return HtmlWriter(report).Document();
}

}  // namespace ddhost
