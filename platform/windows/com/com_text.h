#pragma once

// Texts at the boundary: the component and its hosts keep UTF-8, the platform's automation types
// carry UTF-16 (BSTR).

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

namespace platform::windows {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A BSTR owned by this object (SysFreeString on destruction).
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8);
  static Bstr Adopt(BSTR text) {
    Bstr bstr;
    bstr.text_ = text;
    return bstr;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  Bstr& operator=(Bstr&& other) noexcept;
  ~Bstr() { SysFreeString(text_); }

  BSTR get() const { return text_; }
  // For an out parameter: frees what is held first.
  BSTR* Receive();
  BSTR Detach();
  std::string Utf8() const { return ToUtf8(text_); }

  // A null BSTR is the empty text.
  static std::string ToUtf8(BSTR text);

 private:
  BSTR text_ = nullptr;
};

// A new BSTR of `utf8` for the caller to free; throws std::bad_alloc when none can be had.
BSTR NewBstr(std::string_view utf8);

}  // namespace platform::windows
