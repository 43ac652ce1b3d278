/*
 * Turns result codes into message text by looking them up in a fixed table of the platform's
 * names.
 */
#include "platform/result.h"

#include <array>
#include <cstdio>
#include <utility>

namespace platform {

std::string_view ResultName(HResult result) {
  static constexpr std::array<std::pair<HResult, std::string_view>, 14> kNames = {{
      {kOk, "S_OK"},
      {kFalse, "S_FALSE"},
      {kNotImplemented, "E_NOTIMPL"},
      {kNoInterface, "E_NOINTERFACE"},
      {kPointer, "E_POINTER"},
      {kFail, "E_FAIL"},
      {kUnexpected, "E_UNEXPECTED"},
      {kOutOfMemory, "E_OUTOFMEMORY"},
      {kInvalidArgument, "E_INVALIDARG"},
      {kAccessDenied, "E_ACCESSDENIED"},
      {kNoAggregation, "CLASS_E_NOAGGREGATION"},
      {kClassNotAvailable, "CLASS_E_CLASSNOTAVAILABLE"},
      {kSelfRegTypeLib, "SELFREG_E_TYPELIB"},
      {kSelfRegClass, "SELFREG_E_CLASS"},
  }};
  // A linear scan of fourteen pairs; a code not in the table gives an empty view, which ResultText
  // tests.
  for (const auto& [code, name] : kNames) {
    if (code == result) return name;
  }
  return {};
}

std::string ResultText(HResult result) {
  char number[16];
  // The code is printed as its unsigned bit pattern, so kNoInterface gives "0x80004002" rather
  // than a negative number; the ten characters and the terminator fit the buffer.
  std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(result));
  const std::string_view name = ResultName(result);
  return name.empty() ? std::string(number) : std::string(name) + " (" + number + ")";
}

}  // namespace platform
