#pragma once

// A report printed to PDF by Chromium, headless: the HTML document goes to a temporary folder of
// its own, Chromium prints it without a header and footer of its own (the document brings them),
// and the PDF's bytes come back. Chromium is started with an argument vector, never through a
// shell, so nothing of the report reaches a command line.

#include <string>

namespace ddhost {

// The Chromium that prints here: `chromium` on PATH, else /usr/bin/chromium. Throws ProgramError
// with one line that says what to do instead when there is none (in the Windows build: that PDF
// is not available there).
std::string FindPdfPrinter();

// `html` printed to PDF by `chromium`: the PDF file's bytes. Throws ProgramError when Chromium
// fails, gives no PDF, or takes longer than two minutes (it is stopped then).
std::string PrintPdf(const std::string& chromium, const std::string& html);

}  // namespace ddhost
