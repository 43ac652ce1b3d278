/*
 * Builds the report's CSS: a fixed sheet for screen and paper, followed by an @page rule whose
 * four margin boxes carry the report's tag, its title, when it was made and the page numbers, in
 * the report's language. Every text taken from the report goes through CssString, so it can end
 * neither its string, the rule nor the style element.
 */
#include "tools/ddhost/report/report_style.h"

#include <cstdio>

#include "tools/ddhost/base/host_words.h"

namespace ddhost {
namespace {

// On paper the values stand in a table with ruled rows and the units in a column of their own;
// headings keep to what follows them, and no row is split across pages.
constexpr const char* kSheet = R"(
html { color: #111; background: #fff; }
body { font: 10pt/1.35 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; max-width: 190mm;
       margin: 0 auto; padding: 10mm 8mm; }
.kind { margin: 0; font-size: 9pt; letter-spacing: .06em; text-transform: uppercase;
        color: #555; }
h1 { margin: 2pt 0 0; font-size: 20pt; }
.descriptor { margin: 2pt 0 10pt; font-size: 12pt; }
h2 { margin: 18pt 0 6pt; padding-bottom: 2pt; border-bottom: 1.5pt solid #222;
     font-size: 13pt; }
h3 { margin: 14pt 0 4pt; font-size: 11pt; }
h4 { margin: 12pt 0 4pt; font-size: 10pt; }
h2, h3, h4 { break-after: avoid; page-break-after: avoid; }
.path, .continued { font-weight: normal; color: #555; }
table { width: 100%; border-collapse: collapse; }
th, td { padding: 2.5pt 5pt; border-bottom: .5pt solid #bbb; text-align: left;
         vertical-align: top; overflow-wrap: break-word; }
thead th { border-bottom: 1pt solid #444; font-size: 8.5pt; font-weight: bold;
           text-transform: uppercase; color: #444; }
tr { break-inside: avoid; page-break-inside: avoid; }
table.facts th, table.pairs th { width: 22%; font-weight: normal; color: #444; }
table.pairs td { width: 28%; }
table.values col.label { width: 46%; }
table.values col.value { width: 38%; }
table.values col.unit { width: 16%; }
table.status col.label { width: 24%; }
table.status col.value { width: 14%; }
table.status col.bits { width: 62%; }
table.values tbody tr:nth-child(even), table.status tbody tr:nth-child(even) {
  background: #f3f3f3; }
td.value, td.unit { font-variant-numeric: tabular-nums; }
.code { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; white-space: nowrap; }
.summary { margin: 0 0 6pt; font-size: 11pt; }
ul.bits { margin: 0; padding-left: 12pt; }
.severity { font-size: 8.5pt; text-transform: uppercase; letter-spacing: .04em; }
.malfunction .severity { color: #a00; }
.warning .severity { color: #8a5a00; }
.notice .severity { color: #14508c; }
.note { color: #444; }
.signatures { break-inside: avoid; page-break-inside: avoid; }
table.sign { border-collapse: separate; border-spacing: 10pt 0; margin-left: -10pt;
             width: calc(100% + 20pt); }
table.sign col.role { width: 16%; }
table.sign col.person { width: 42%; }
table.sign th { padding: 0; border: none; font-weight: normal; color: #444;
                vertical-align: bottom; }
table.sign td { height: 22pt; padding: 0 0 2pt; border-bottom: 1pt solid #222;
                vertical-align: bottom; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
@media print { body { max-width: none; margin: 0; padding: 0; } }
)";

// A CSS escape is a backslash, lowercase hex digits and a space that ends the escape, so a
// following hex-digit character is not read as part of it: '"' (0x22) gives "\22 ". The longest,
// "\ff ", fits the buffer with its terminator.
std::string Hex(unsigned char c) {
  char code[8];
  std::snprintf(code, sizeof code, "\\%x ", static_cast<unsigned>(c));
  return code;
}

}  // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. For example, say "hi" becomes
// "say \22 hi\22 " in quotes, and empty text gives a pair of quotes.
std::string CssString(const std::string& text) {
  std::string css = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Quotes and backslashes would end the string; < would let "</style" end the element.
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || byte < 0x20 || byte == 0x7f) {
      css += Hex(byte);
    } else {
      css += c;
    }
  }
  return css + "\"";
}

std::string ReportStyle(const DeviceReport& report) {
  const Language language = report.language;
  // An A4 page with margins of 20 mm at the top, 16 mm at the sides and 18 mm at the bottom; the
  // boxes are added inside this rule, and its closing brace is added at the end.
  std::string page = "@page {\n  size: A4;\n  margin: 20mm 16mm 18mm;\n";
  // Each margin box is given the same small font and grey colour, whatever it holds.
  const auto box = [&page](const char* where, const std::string& content) {
    page += std::string("  @") + where + " { content: " + content +
            "; font: 8pt \"DejaVu Sans\", Arial, sans-serif; color: #444; }\n";
  };
  box("top-left", CssString(report.tag));
  box("top-right", CssString(std::string(WordIn(language, Word::ReportTitle))));
  box("bottom-left", CssString(std::string(WordIn(language, Word::MadeAt)) + " " + report.made_at));
  // Only the words are quoted; counter(page) and counter(pages) must stand outside the strings to
  // be filled in. If Page gives P and PageOf gives O, page 3 of 10 reads "P 3 O 10".
  box("bottom-right",
      CssString(std::string(WordIn(language, Word::Page)) + " ") + " counter(page) " +
          CssString(" " + std::string(WordIn(language, Word::PageOf)) + " ") + " counter(pages)");
  // The fixed sheet comes first and the @page rule last, and the final brace closes that rule.
  return kSheet + page + "}\n";
}

}  // namespace ddhost
