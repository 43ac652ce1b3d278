/*
 * Converts between UTF-8 and UTF-16 with the platform's two-pass calls, first for the length and
 * then for the text. Bstr owns one BSTR and frees it on destruction, move assignment or Receive.
 * It hands the text out through get or Detach and reads it back as UTF-8.
 */
#include "platform/windows/com/com_text.h"

#include <windows.h>

#include <limits>
#include <new>
#include <stdexcept>

namespace platform::windows {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The platform calls take an int length, so longer input is refused rather than truncated; the
  // explicit length also means no terminator is needed and none is counted.
  if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("text too long");
  }
  const int length = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wide <= 0) throw std::runtime_error("text is not UTF-8");
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), wide);
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("text too long");
  }
  const int length = static_cast<int>(utf16.size());
  const int narrow =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  if (narrow <= 0) throw std::runtime_error("text is not UTF-16");
  std::string out(static_cast<std::size_t>(narrow), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), narrow, nullptr, nullptr);
  return out;
}

BSTR NewBstr(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  // The wide text's own length is passed, so an empty input still gives a zero-length BSTR rather
  // than null.
  BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (text == nullptr) throw std::bad_alloc();
  return text;
}

Bstr::Bstr(std::string_view utf8) : text_(NewBstr(utf8)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  if (this != &other) {
    SysFreeString(text_);
    text_ = other.text_;
    other.text_ = nullptr;
  }
  return *this;
}

BSTR* Bstr::Receive() {
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

BSTR Bstr::Detach() {
  BSTR text = text_;
  text_ = nullptr;
  return text;
}

std::string Bstr::ToUtf8(BSTR text) {
  if (text == nullptr) return {};
  return Narrow(std::wstring_view(text, SysStringLen(text)));
}

}  // namespace platform::windows
