#pragma once

// One listening page's stream of server-sent events. Any thread may send; the server's loop
// writes. A page costs no thread: what is sent waits in the stream until its connection takes it.

#include <functional>
#include <mutex>
#include <string>

namespace ddhost::http {

class EventStream {
 public:
  // Queues `bytes` (whole events: "data: ...\n\n", or a comment ": ...\n\n"); false when the page
  // has gone, or has not read what it was sent before and is dropped.
  bool Send(std::string bytes);
  bool open() const;
  // Called once, on the server's loop, when the page's connection ends.
  void OnClose(std::function<void()> closed);

  // The server's side: the connection takes what waits (and is told of new bytes through
  // `wake`), and closes the stream when it ends.
  void Attach(std::function<void()> wake);
  std::string Take();
  std::size_t waiting() const;
  void Close();

  // How much may wait for a page that does not read before it is dropped.
  static constexpr std::size_t kMostWaiting = 1 << 20;

 private:
  mutable std::mutex mutex_;
  std::string waiting_;
  bool closed_ = false;
  std::function<void()> wake_;
  std::function<void()> on_close_;
};

}  // namespace ddhost::http
