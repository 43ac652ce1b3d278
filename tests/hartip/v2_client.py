"""A HART-IP version 2 client written from the public message layouts, apart from ddhost's own
client: it initiates the session in the clear over TCP and then starts TLS with a pre-shared key,
as the public clients do. Needs Python 3.13 (its ssl module has the PSK callbacks).

    v2_client.py PORT MODE [IDENTITY KEYHEX]

MODE: session  -- a secured session: command 0 framed, commands 0 and 3 as a direct PDU, the
                  audit log, and the close; one line of results each
      v1       -- a version-1 session initiate in the clear; prints the status
      stall    -- initiates, starts the handshake and stops; prints how long until the server
                  closed the connection
Prints "handshake failed: REASON" when TLS fails.
"""

import socket
import ssl
import struct
import sys
import time

HEADER = struct.Struct(">BBBBHH")
REQUEST = 0
INITIATE, CLOSE, KEEP_ALIVE, PASS_THROUGH, DIRECT_PDU, AUDIT_LOG = range(6)


def message(version, msg_id, sequence, body=b""):
    return HEADER.pack(version, REQUEST, msg_id, 0, sequence, HEADER.size + len(body)) + body


def read_message(stream):
    header = read_exactly(stream, HEADER.size)
    version, kind, msg_id, status, sequence, count = HEADER.unpack(header)
    return version, msg_id, status, read_exactly(stream, count - HEADER.size)


def read_exactly(stream, count):
    data = b""
    while len(data) < count:
        chunk = stream.recv(count - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def initiate(stream, version):
    stream.sendall(message(version, INITIATE, 1, bytes([1]) + struct.pack(">I", 60000)))
    return read_message(stream)


def check_byte(frame):
    result = 0
    for byte in frame:
        result ^= byte
    return result


def secured(sock, identity, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.set_ciphers("PSK")
    context.set_psk_client_callback(lambda hint: (identity, key))
    return context.wrap_socket(sock)


def session(port, identity, key):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    version, _, status, _ = initiate(sock, 2)
    print(f"initiate version {version} status {status}")
    try:
        tls = secured(sock, identity, key)
    except (ssl.SSLError, ConnectionError, OSError) as error:
        print(f"handshake failed: {error}")
        return
    print(f"cipher {tls.cipher()[0]}")
    frame = bytes([0x02, 0x80, 0, 0])
    tls.sendall(message(2, PASS_THROUGH, 2, frame + bytes([check_byte(frame)])))
    version, _, status, body = read_message(tls)
    print(f"framed command 0 version {version} status {status} device status {body[5]} "
          f"reply {body[6:-1].hex()}")
    direct = bytes([0, 0]) + struct.pack(">HB", 0, 0) + struct.pack(">HB", 3, 0)
    tls.sendall(message(2, DIRECT_PDU, 3, direct))
    version, msg_id, status, body = read_message(tls)
    at, commands = 2, []
    while at < len(body):
        number, count = struct.unpack_from(">HB", body, at)
        commands.append(f"{number}:{body[at + 3:at + 3 + count].hex()}")
        at += 3 + count
    print(f"direct status {status} device status {body[0]} commands {' '.join(commands)}")
    tls.sendall(message(2, AUDIT_LOG, 4, bytes([0, 8])))
    version, msg_id, status, body = read_message(tls)
    first, count = body[0], body[1]
    record_size = struct.unpack_from(">H", body, 20)[0]
    records = []
    for index in range(count):
        at = 22 + index * record_size
        client = socket.inet_ntoa(body[at:at + 4])
        port_number = struct.unpack_from(">H", body, at + 20)[0]
        session_status, = struct.unpack_from(">H", body, at + 40)
        requests, responses = struct.unpack_from(">II", body, at + 50)
        records.append(f"{client}:{port_number}/{session_status:#06x}/{requests}/{responses}")
    print(f"audit status {status} records {count} size {record_size} {' '.join(records)}")
    tls.sendall(message(2, CLOSE, 5))
    version, msg_id, status, _ = read_message(tls)
    print(f"close status {status}")
    tls.close()


def v1(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    version, _, status, _ = initiate(sock, 1)
    print(f"initiate version {version} status {status}")


def stall(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=60)
    initiate(sock, 2)
    # The first bytes of a TLS record, and then nothing.
    sock.sendall(bytes([22, 3, 1, 0, 200]))
    start = time.monotonic()
    try:
        while sock.recv(100):
            pass
    except OSError:
        pass
    print(f"closed after {time.monotonic() - start:.1f} s")


def main():
    port, mode = int(sys.argv[1]), sys.argv[2]
    if mode == "session":
        session(port, sys.argv[3], bytes.fromhex(sys.argv[4]))
    elif mode == "v1":
        v1(port)
    elif mode == "stall":
        stall(port)


if __name__ == "__main__":
    main()
