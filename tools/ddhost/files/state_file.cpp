#include "tools/ddhost/files/state_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "tools/ddhost/base/bounded_input.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/json_value.h"
#include "tools/shown_text/shown_text.h"
#include "tools/shown_text/utf8.h"

namespace ddhost {
namespace {

// A recursive-descent reader of exactly the state file's shape; it never nests, so malicious
// input cannot drive it deep.
class StateReader {
 public:
  StateReader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

  std::vector<StateEntry> Read() {
    std::vector<StateEntry> entries;
    std::set<std::string, std::less<>> seen;
    SkipBlanks();
    Expect('{', "'{' opening the object of variable names and values");
    SkipBlanks();
    if (Peek() == '}') {
      ++at_;
    } else {
      while (true) {
        SkipBlanks();
        if (Peek() != '"') Fail("a variable name in double quotes");
        const std::size_t line = line_;
        std::string name = ReadString();
        if (name.empty()) Fail("a variable name, not an empty text", line);
        if (!seen.insert(name).second) {
          Fail("each variable once; " + Quoted(name) + " is given twice", line);
        }
        SkipBlanks();
        Expect(':', "':' after " + Quoted(name));
        SkipBlanks();
        host::Variant value = ReadValue(name);
        entries.push_back(StateEntry{std::move(name), std::move(value), line});
        SkipBlanks();
        if (Peek() == ',') {
          ++at_;
          continue;
        }
        if (Peek() == '}') {
          ++at_;
          break;
        }
        Fail("',' or '}' after the value of " + Quoted(entries.back().name));
      }
    }
    SkipBlanks();
    if (at_ != text_.size()) Fail("the end of the file after the closing '}'");
    return entries;
  }

  // A number or a string from the text's start to its end, nothing else.
  static bool ReadScalarWhole(std::string_view text, host::Variant& value) {
    StateReader reader(text, "");
    try {
      if (text.empty()) return false;
      if (text.front() == '"') {
        value = host::Variant::Text(reader.ReadString());
      } else {
        value = reader.ReadNumber("");
      }
      return reader.at_ == text.size();
    } catch (const UsageError&) {
      return false;
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& expected, std::size_t line = 0) const {
    std::ostringstream message;
    message << Printable(source_, kShownPathBytes) << ':' << (line == 0 ? line_ : line)
            << ": expected " << expected;
    if (line == 0) {
      if (at_ >= text_.size()) {
        message << ", found the end of the file";
      } else {
        const char c = text_[at_];
        if (c >= 0x21 && c <= 0x7E) message << ", found '" << c << "'";
      }
    }
    throw UsageError(message.str());
  }

  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void Expect(char c, const std::string& what) {
    if (Peek() != c || at_ >= text_.size()) Fail(what);
    ++at_;
  }

  void SkipBlanks() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++at_;
    }
  }

  host::Variant ReadValue(const std::string& name) {
    const char c = Peek();
    if (c == '"') return host::Variant::Text(ReadString());
    if (c == '-' || c == 'N' || c == 'I' || (c >= '0' && c <= '9')) return ReadNumber(name);
    Fail("a number or a text as the value of " + Quoted(name));
  }

  // NaN, Infinity or -Infinity spelt out, as a device may hold them; JSON has no numbers for
  // them. Nothing when the text does not start with one of them.
  std::optional<double> ReadNonFinite() {
    for (const auto& [word, value] :
         {std::pair<std::string_view, double>{"NaN", std::numeric_limits<double>::quiet_NaN()},
          {"Infinity", std::numeric_limits<double>::infinity()},
          {"-Infinity", -std::numeric_limits<double>::infinity()}}) {
      if (text_.substr(at_).starts_with(word)) {
        at_ += word.size();
        return value;
      }
    }
    return std::nullopt;
  }

  host::Variant ReadNumber(const std::string& name) {
    if (const std::optional<double> special = ReadNonFinite()) {
      return host::Variant::Double(*special);
    }
    const std::size_t start = at_;
    bool integral = true;
    if (Peek() == '-') ++at_;
    if (Peek() == '0') {
      ++at_;
    } else if (Peek() >= '1' && Peek() <= '9') {
      while (Peek() >= '0' && Peek() <= '9') ++at_;
    } else {
      Fail("a digit in the number given for " + Quoted(name));
    }
    if (Peek() == '.') {
      integral = false;
      ++at_;
      if (!(Peek() >= '0' && Peek() <= '9')) Fail("a digit after the decimal point");
      while (Peek() >= '0' && Peek() <= '9') ++at_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!(Peek() >= '0' && Peek() <= '9')) Fail("a digit in the exponent");
      while (Peek() >= '0' && Peek() <= '9') ++at_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (integral) {
      std::int32_t value = 0;
      const auto result = std::from_chars(first, last, value);
      if (result.ec != std::errc() || result.ptr != last) {
        Fail("an integer from -2147483648 to 2147483647 for " + Quoted(name));
      }
      return host::Variant::Long(value);
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
      Fail("a number within the range of a double for " + Quoted(name));
    }
    return host::Variant::Double(value);
  }

  unsigned ReadHex4() {
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      unsigned digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail("four hexadecimal digits after \\u");
      }
      code = code * 16 + digit;
      ++at_;
    }
    return code;
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  std::string ReadString() {
    ++at_;  // the opening quote
    std::string out;
    while (true) {
      if (at_ >= text_.size()) Fail("'\"' closing the text");
      const char c = text_[at_];
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"') {
        ++at_;
        return out;
      }
      if (byte < 0x20) Fail("'\"' closing the text before the end of the line");
      if (c == '\\') {
        ++at_;
        const char escape = Peek();
        ++at_;
        switch (escape) {
          case '"':
          case '\\':
          case '/':
            out.push_back(escape);
            break;
          case 'b':
            out.push_back('\b');
            break;
          case 'f':
            out.push_back('\f');
            break;
          case 'n':
            out.push_back('\n');
            break;
          case 'r':
            out.push_back('\r');
            break;
          case 't':
            out.push_back('\t');
            break;
          case 'u': {
            unsigned code = ReadHex4();
            if (code >= 0xD800 && code <= 0xDBFF) {
              if (Peek() != '\\' || at_ + 1 >= text_.size() || text_[at_ + 1] != 'u') {
                Fail("a second \\u escape completing the surrogate pair");
              }
              at_ += 2;
              const unsigned low = ReadHex4();
              if (low < 0xDC00 || low > 0xDFFF) Fail("a low surrogate after a high one");
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
              Fail("a high surrogate before a low one");
            }
            AppendUtf8(out, code);
            break;
          }
          default:
            --at_;
            Fail("one of \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u after a backslash");
        }
        continue;
      }
      if (byte < 0x80) {
        out.push_back(c);
        ++at_;
        continue;
      }
      const std::size_t length = Utf8SequenceLength(text_, at_);
      if (length == 0) Fail("text in UTF-8");
      out.append(text_.substr(at_, length));
      at_ += length;
    }
  }

  std::string_view text_;
  std::string_view source_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

std::vector<StateEntry> ParseState(std::string_view text, std::string_view source) {
  return StateReader(text, source).Read();
}

std::vector<StateEntry> ReadStateFile(const std::string& path) {
  return ParseState(ReadBoundedFile(path, kMaxStateFileBytes, "the state file"), path);
}

host::Variant ParseSetValue(std::string_view text) {
  host::Variant value;
  if (StateReader::ReadScalarWhole(text, value)) return value;
  // A whole number past 32 bits (in JSON's form: no leading zero) is still a number: the
  // variable's type and range judge it (an unsigned 4-byte value takes it), not the reader.
  const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (!digits.empty() && digits.front() != '0' && digits.size() <= 20 &&
      digits.find_first_not_of("0123456789") == std::string_view::npos) {
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
      return host::Variant::Double(number);
    }
  }
  return host::Variant::Text(std::string(text));
}

std::string FormatStateValue(const host::Variant& value) {
  if (value.IsNumeric() && !std::isfinite(value.ToNumber())) {
    const double number = value.ToNumber();
    return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
  }
  std::string text;
  switch (value.type()) {
    case host::Variant::Type::Text:
      return QuoteJson(value.AsText());
    case host::Variant::Type::Single:
      text = FormatSingle(value.AsSingle());
      break;
    case host::Variant::Type::Double:
      text = FormatNumber(value.AsDouble());
      break;
    case host::Variant::Type::Boolean:
      return value.AsBoolean() ? "-1" : "0";
    default:
      text = FormatNumber(value.ToNumber());
  }
  // A whole number past 32 bits in digits alone would read back as an integer too large for one;
  // with a decimal point it reads back as the double it is.
  if (text.find_first_not_of("-0123456789") == std::string::npos) {
    std::int32_t whole = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), whole).ec != std::errc()) {
      text += ".0";
    }
  }
  return text;
}

std::string FormatState(const std::vector<std::pair<std::string, host::Variant>>& values) {
  std::string out = "{";
  bool first = true;
  for (const auto& [name, value] : values) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += QuoteJson(name);
    out += ": ";
    out += FormatStateValue(value);
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

}  // namespace ddhost
