/*
 * Offers the request to each device in turn and stops at the first reply that Answers it. A device
 * that drops the frame for any reason other than NotAddressed also ends the search. Without a
 * reply, the transaction is marked as one try.
 */
#include "tools/ddhost/link/loop_link.h"

#include "tools/ddhost/hartip/frame_answer.h"

namespace links {

Transaction LoopLink::Exchange(const hartip::Frame& request, Persistence) {
  Transaction transaction;
  for (hartip::FrameResponder* device : devices_) {
    hartip::FrameAnswer answer = hartip::AnswerFrame(*device, request, false);
    if (answer.reply && Answers(*answer.reply, request)) {
      transaction.reply = std::move(answer.reply);
      return transaction;
    }
    if (answer.drop != hartip::Drop::NotAddressed) break;
  }
  transaction.tried = "1 try";
  return transaction;
}

}  // namespace links
