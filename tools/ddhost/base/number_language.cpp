/*
 * Reads and writes decimal numbers in the notation of a Language, with DecimalMark giving a comma
 * for German, French and Italian and a point otherwise. ReadNumber trims blanks and refuses the
 * other mark outright. It then rewrites the accepted characters into C notation and lets
 * std::from_chars convert them, putting an English message in problem when any step fails.
 * InDecimalMark goes the other way, turning C-notation text into the language's mark, also for the
 * sample inside those messages.
 */
#include "tools/ddhost/base/number_language.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

// Only spaces and tabs count as blanks; text of nothing but blanks gives an empty view, which
// ReadNumber reports as no number entered.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The English name used inside problem messages; a value the switch does not name also falls
// through to English.
std::string LanguageName(Language language) {
  switch (language) {
    case Language::German:
      return "German";
    case Language::French:
      return "French";
    case Language::Italian:
      return "Italian";
    case Language::Japanese:
      return "Japanese";
    case Language::English:
      break;
  }
  return "English";
}

bool Digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

char DecimalMark(Language language) {
  switch (language) {
    case Language::German:
    case Language::French:
    case Language::Italian:
      return ',';
    case Language::English:
    case Language::Japanese:
      break;
  }
  return '.';
}

std::optional<double> ReadNumber(std::string_view text, Language language, std::string& problem) {
  const std::string_view number = Trimmed(text);
  const char mark = DecimalMark(language);
  const char other = mark == '.' ? ',' : '.';
  // For German this gives "12,5", the sample quoted by both failure messages.
  const std::string example = InDecimalMark("12.5", language);
  if (number.empty()) {
    problem = "no number entered";
    return std::nullopt;
  }
  // Any occurrence of the other mark fails here, so German "1.000" is refused rather than read as
  // 1 or as 1000.
  if (number.find(other) != std::string_view::npos) {
    problem = Quoted(text) + " is no number as " + LanguageName(language) +
              " writes numbers: the decimal mark is '" + std::string(1, mark) + "' (" + example +
              "), and digits are not grouped";
    return std::nullopt;
  }
  // Sign, digits, one mark, digits, exponent: checked here, so that from_chars reads no more.
  std::string plain;
  std::size_t i = 0;
  // from_chars takes a minus sign only.
  if (number[i] == '-') plain += number[i];
  // A plus sign is skipped without being copied; number is known not to be empty here, so index 0
  // exists.
  if (number[i] == '+' || number[i] == '-') ++i;
  std::size_t digits = 0;
  bool marked = false;
  // Each accepted mark becomes '.' in plain, and a second mark stops the loop so the leftover text
  // fails the final i == size test. German "-1,5e3" gives plain "-1.5e3", read as -1500.
  for (; i < number.size() && (Digit(number[i]) || number[i] == mark); ++i) {
    if (number[i] == mark) {
      if (marked) break;
      marked = true;
      plain += '.';
    } else {
      ++digits;
      plain += number[i];
    }
  }
  // An exponent is taken only after at least one mantissa digit; "1e" or "1e+" has no exponent
  // digits, and zeroing digits makes the final check refuse it.
  if (digits > 0 && i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) plain += number[i++];
    const std::size_t exponent_start = i;
    while (i < number.size() && Digit(number[i])) plain += number[i++];
    if (i == exponent_start) digits = 0;
  }
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // All must hold: some digits, the whole text consumed by the scan above, from_chars succeeding
  // over all of plain, and a finite value, so "1e999", out of range for a double, is refused.
  if (digits == 0 || i != number.size() || result.ec != std::errc() ||
      result.ptr != plain.data() + plain.size() || !std::isfinite(value)) {
    problem = Quoted(text) + " is no number (as " + LanguageName(language) +
              " writes one: " + example + ")";
    return std::nullopt;
  }
  return value;
}

// Replaces every '.', not only a decimal point; German turns "1.04E+06" into "1,04E+06", while
// English and Japanese text comes back unchanged.
std::string InDecimalMark(std::string text, Language language) {
  if (DecimalMark(language) != '.') {
    for (char& c : text) {
      if (c == '.') c = DecimalMark(language);
    }
  }
  return text;
}

}  // namespace ddhost
