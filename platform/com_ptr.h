#pragma once

#include <utility>

#include "platform/unknown.h"

namespace platform {

// Holds one reference to an object through interface `I` and releases it when dropped.
template <typename I>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Takes over a reference the caller already holds.
  static ComPtr Adopt(I* pointer) {
    ComPtr result;
    result.pointer_ = pointer;
    return result;
  }

  void Reset() {
    if (I* pointer = std::exchange(pointer_, nullptr)) pointer->Release();
  }

  // Takes over the reference that an export or QueryInterface stored as `raw`, which points
  // to an `I` because the identifier asked for names `I`.
  static ComPtr AdoptRaw(void* raw) { return Adopt(static_cast<I*>(raw)); }

  I* get() const { return pointer_; }
  I* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  I* pointer_ = nullptr;
};

}  // namespace platform
