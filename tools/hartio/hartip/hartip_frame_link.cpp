#include "tools/hartio/hartip/hartip_frame_link.h"

#include "tools/hartio/wire/hart_link.h"

namespace hartip {

links::Transaction HartIpFrameLink::Exchange(const wire::Frame& request,
                                             links::Persistence persistence) {
  const std::string what = "command " + std::to_string(request.command);
  // Over a network a lost datagram looks like silence; a server answers a device it does not
  // reach with silence too. A poll of an address that may be empty tries once.
  const int tries = persistence == links::Persistence::AllTries ? client_.options().retries + 1 : 1;
  links::Transaction transaction;
  const std::optional<Message> reply =
      client_.TryRequest(MessageId::PassThrough, wire::EncodeFrame(request), what, tries);
  if (!reply) {
    transaction.tried = client_.Tries(tries);
    return transaction;
  }
  const wire::DecodedFrame decoded = wire::DecodeFrame(reply->body);
  if (decoded.error != wire::FrameError::None) {
    throw wire::LinkError("the reply of " + Where() + " to " + what +
                          " is no readable frame: " + std::string(Describe(decoded.error)));
  }
  if (!links::Answers(decoded.frame, request)) {
    throw wire::LinkError("the reply of " + Where() + " to " + what +
                          " does not answer it (another frame type, command or address)");
  }
  transaction.reply = decoded.frame;
  return transaction;
}

}  // namespace hartip
