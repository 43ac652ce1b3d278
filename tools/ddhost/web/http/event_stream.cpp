#include "tools/ddhost/web/http/event_stream.h"

#include <utility>

namespace ddhost::http {

bool EventStream::Send(std::string bytes) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    if (waiting_.size() + bytes.size() > kMostWaiting) {
      // A page that reads nothing must not make the server hold ever more for it.
      closed_ = true;
      waiting_.clear();
    } else {
      waiting_ += bytes;
    }
    wake = wake_;
  }
  if (wake) wake();
  std::lock_guard lock(mutex_);
  return !closed_;
}

bool EventStream::open() const {
  std::lock_guard lock(mutex_);
  return !closed_;
}

void EventStream::OnClose(std::function<void()> closed) {
  std::lock_guard lock(mutex_);
  on_close_ = std::move(closed);
}

void EventStream::Attach(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

std::string EventStream::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(waiting_, std::string());
}

std::size_t EventStream::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void EventStream::Close() {
  std::function<void()> on_close;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    waiting_.clear();
    wake_ = nullptr;
    on_close = std::exchange(on_close_, nullptr);
  }
  if (on_close) on_close();
}

}  // namespace ddhost::http
