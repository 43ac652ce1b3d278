#pragma once

// A failed COM call as an exception, with the code the callee returned.

#include <windows.h>

#include <objbase.h>

#include <stdexcept>
#include <string>

namespace platform::windows {

class ComError : public std::runtime_error {
 public:
  ComError(HRESULT result, const std::string& what);
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

// Throws ComError naming `what` when `result` is a failure.
void Check(HRESULT result, const std::string& what);

// The code an entry point returns for the exception in flight (call inside a catch block):
// ComError's own code, E_OUTOFMEMORY for an allocation failure, E_FAIL for anything else.
HRESULT ResultOfCurrentException() noexcept;

}  // namespace platform::windows
