"""A generic HART-IP discovery, written from the public layouts apart from ddhost's own client, as
a host that knows nothing of a plant but its address finds what stands behind it: a session over
UDP, command 0 at polling address 0; when that device says it is an I/O system (universal
revision 7 or later, the protocol-bridge flag), command 74 for the number of devices it has
detected and command 84 for each index; then, optionally, a subscription to the burst messages
(command 533 through command 31) and the publish messages that follow.

    discover.py PORT [LISTEN_SECONDS]

Prints one line for the device at polling address 0 ("io-system ..." or "device ..."), one line
"sub-device INDEX ..." per device behind it, and with LISTEN_SECONDS one line
"published COUNT from DEVICES devices, BYTES bytes".
"""

import socket
import struct
import sys
import time

HEADER = struct.Struct(">BBBBHH")
REQUEST, RESPONSE, PUBLISH = 0, 1, 2
INITIATE, CLOSE, PASS_THROUGH = 0, 1, 3
PROTOCOL_BRIDGE = 0x04


class Session:
    def __init__(self, port):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.settimeout(2)
        self.sock.connect(("127.0.0.1", port))
        self.sequence = 0
        self.published = []
        status, _ = self.exchange(INITIATE, bytes([1]) + struct.pack(">I", 60000))
        if status != 0:
            raise SystemExit(f"session initiate refused: status {status}")

    def exchange(self, msg_id, body):
        self.sequence += 1
        self.sock.send(HEADER.pack(1, REQUEST, msg_id, 0, self.sequence,
                                   HEADER.size + len(body)) + body)
        while True:
            data = self.sock.recv(600)
            _, kind, got_id, status, sequence, _ = HEADER.unpack(data[:HEADER.size])
            if kind == PUBLISH:
                self.published.append(data[HEADER.size:])
                continue
            if kind == RESPONSE and got_id == msg_id and sequence == self.sequence:
                return status, data[HEADER.size:]

    def command(self, address, command, data=b""):
        """The reply's data (response code and status first) to a frame for `address`: one byte
        for a polling address, five for a long address."""
        delimiter = 0x82 if len(address) == 5 else 0x02
        first = address[0] | 0x80
        frame = bytes([delimiter, first]) + address[1:] + bytes([command, len(data)]) + data
        check = 0
        for byte in frame:
            check ^= byte
        status, body = self.exchange(PASS_THROUGH, frame + bytes([check]))
        if status != 0 or len(body) < 4:
            raise SystemExit(f"command {command}: HART-IP status {status}")
        at = 1 + (5 if body[0] & 0x80 else 1)
        count = body[at + 1]
        return body[at + 2:at + 2 + count]

    def close(self):
        self.exchange(CLOSE, b"")


def identity(reply):
    if reply[0] != 0 or reply[2] != 254:
        raise SystemExit(f"no identity: {reply.hex()}")
    revision, flags = reply[6], reply[10]
    device_id = int.from_bytes(reply[11:14], "big")
    if revision >= 7:
        manufacturer = int.from_bytes(reply[19:21], "big")
        device_type = int.from_bytes(reply[3:5], "big")
    else:
        manufacturer, device_type = reply[3], reply[4]
    address = bytes([reply[3] & 0x3F, reply[4]]) + reply[11:14]
    return revision, flags, manufacturer, device_type, device_id, address


def main():
    port = int(sys.argv[1])
    listen = float(sys.argv[2]) if len(sys.argv) > 2 else 0
    session = Session(port)
    revision, flags, manufacturer, device_type, device_id, address = identity(
        session.command(bytes([0]), 0))
    io_system = revision >= 7 and flags & PROTOCOL_BRIDGE
    print(f"{'io-system' if io_system else 'device'} manufacturer {manufacturer} "
          f"type {device_type:#06x} id {device_id} revision {revision}")
    if io_system:
        capabilities = session.command(address, 74)
        if capabilities[0] != 0:
            raise SystemExit(f"command 74: response code {capabilities[0]}")
        detected = int.from_bytes(capabilities[5:7], "big")
        for index in range(1, detected):
            summary = session.command(address, 84, struct.pack(">H", index))
            if summary[0] != 0:
                print(f"sub-device {index}: response code {summary[0]}")
                continue
            fields = summary[2:]
            sub_type = int.from_bytes(fields[6:8], "big")
            sub_id = int.from_bytes(fields[8:11], "big")
            tag = fields[12:44].rstrip(b"\0").decode("latin-1")
            print(f"sub-device {index} card {fields[2]} channel {fields[3]} "
                  f"type {sub_type:#06x} id {sub_id} tag {tag}")
    if listen > 0:
        subscribed = session.command(address, 31, struct.pack(">HH", 533, 1))
        if subscribed[0] != 0:
            raise SystemExit(f"command 533: response code {subscribed[0]}")
        session.sock.settimeout(0.2)
        end = time.monotonic() + listen
        while time.monotonic() < end:
            try:
                data = session.sock.recv(600)
            except socket.timeout:
                continue
            if data[1] == PUBLISH:
                session.published.append(data[HEADER.size:])
        senders = {bytes([body[1] & 0x3F]) + body[2:6] for body in session.published
                   if body[0] == 0x81}
        size = sum(len(body) + HEADER.size for body in session.published)
        print(f"published {len(session.published)} from {len(senders)} devices, {size} bytes")
        session.sock.settimeout(2)
    session.close()


if __name__ == "__main__":
    main()
