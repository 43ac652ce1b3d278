/*
 * Turns a failing COM result into a ComError whose message names the call and its code, and turns
 * an exception back into a result code at an entry point.
 */
#include "platform/windows/com/com_error.h"

#include <cstdio>
#include <new>

namespace platform::windows {
namespace {

std::string Describe(HRESULT result, const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return what + " failed (" + code + ")";
}

}  // namespace

ComError::ComError(HRESULT result, const std::string& what)
    : std::runtime_error(Describe(result, what)), result_(result) {}

void Check(HRESULT result, const std::string& what) {
  if (FAILED(result)) throw ComError(result, what);
}

HRESULT ResultOfCurrentException() noexcept {
  try {
    // Rethrowing the exception in flight is how its type is told apart; called outside a catch
    // block, this ends the program.
    throw;
  } catch (const ComError& error) {
    return error.result();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace platform::windows
