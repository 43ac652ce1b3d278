/*
 * Hands a request to each in-process device in turn and returns the first reply that answers it.
 */
#include "tools/hartio/links/loop_link.h"

#include "tools/hartio/wire/frame_answer.h"

namespace links {

Transaction LoopLink::Exchange(const wire::Frame& request, Persistence) {
  Transaction transaction;
  for (wire::FrameResponder* device : devices_) {
    wire::FrameAnswer answer = wire::AnswerFrame(*device, request, false);
    if (answer.reply && Answers(*answer.reply, request)) {
      transaction.reply = std::move(answer.reply);
      return transaction;
    }
    // An addressed device that stays silent ends the search, leaving later devices unasked.
    if (answer.silence != wire::Silence::NotAddressed) break;
  }
  transaction.tried = "1 try";
  return transaction;
}

}  // namespace links
