/*
 * Converts a direct PDU body to and from DirectPdu. Decoding walks the commands that follow the
 * two status bytes, each header's byte count saying how far to step. Encoding writes the same
 * layout back.
 */
#include "tools/hartio/hartip/direct_pdu.h"

namespace hartip {

std::optional<DirectPdu> DecodeDirectPdu(std::span<const std::uint8_t> body) {
  if (body.size() < kDirectStatusSize) return std::nullopt;
  DirectPdu pdu;
  pdu.device_status = body[0];
  pdu.extended_status = body[1];
  std::size_t at = kDirectStatusSize;
  while (at < body.size()) {
    // The header is checked before body[at + 2] is read; then the count is checked against what
    // remains. For example, {0,0, 0x00,0x30,0x01, 0x00} yields command 48 with data {0} and ends
    // with at at 6.
    if (body.size() - at < kDirectCommandHeader) return std::nullopt;
    const std::size_t count = body[at + 2];
    if (body.size() - at - kDirectCommandHeader < count) return std::nullopt;
    DirectCommand command;
    command.number = static_cast<std::uint16_t>((body[at] << 8) | body[at + 1]);
    const auto data = body.subspan(at + kDirectCommandHeader, count);
    command.data.assign(data.begin(), data.end());
    pdu.commands.push_back(std::move(command));
    at += kDirectCommandHeader + count;
  }
  return pdu;
}

std::vector<std::uint8_t> EncodeDirectPdu(const DirectPdu& pdu) {
  std::vector<std::uint8_t> body = {pdu.device_status, pdu.extended_status};
  for (const DirectCommand& command : pdu.commands) {
    body.push_back(static_cast<std::uint8_t>(command.number >> 8));
    body.push_back(static_cast<std::uint8_t>(command.number));
    body.push_back(static_cast<std::uint8_t>(command.data.size()));
    body.insert(body.end(), command.data.begin(), command.data.end());
  }
  return body;
}

std::size_t EncodedSize(const DirectCommand& command) {
  return kDirectCommandHeader + command.data.size();
}

}  // namespace hartip
