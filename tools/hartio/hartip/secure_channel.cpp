/*
 * Runs TLS 1.2 or DTLS 1.2 with pre-shared keys through OpenSSL memory BIOs, so the caller moves
 * all bytes to and from the network. SecureContext owns the SSL_CTX and either the server's shared
 * key set or a client's single identity and key. SecureChannel owns one SSL per peer. The caller
 * feeds received bytes to Receive, calls Pump to advance the handshake and collect plaintext,
 * writes with Send, and then drains the output with TakeStream for TLS or TakeDatagrams for DTLS.
 * The OpenSSL callbacks recover their SecureChannel from the SSL's app data and reach the context
 * through it. For DTLS, RetransmitIn and Retransmit drive the handshake timer.
 */
#include "tools/hartio/hartip/secure_channel.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace hartip {
namespace {

// The suites that HART-IP version 2 clients offer, strongest first.
constexpr const char* kSuites = "PSK-AES128-GCM-SHA256:PSK-AES128-CBC-SHA256:PSK-AES128-CCM";
constexpr std::uint8_t kHandshakeRecord = 22;
constexpr std::size_t kDtlsRecordHeader = 13;
constexpr std::uint8_t kDtlsVersionMajor = 0xFE;

std::string OpenSslReason() {
  std::string reason;
  // Drains the whole error queue; the last entry that has a reason text wins, and an empty queue
  // gives the fallback text.
  while (const unsigned long error = ERR_get_error()) {
    if (const char* text = ERR_reason_error_string(error)) reason = text;
  }
  return reason.empty() ? "the handshake broke off" : reason;
}

}  // namespace

bool StartsHandshake(std::span<const std::uint8_t> bytes) {
  // A TLS record's version is 3.x; a DTLS record's 254.x.
  return bytes.size() >= 3 && bytes[0] == kHandshakeRecord &&
         (bytes[1] == 3 || bytes[1] == kDtlsVersionMajor);
}

bool IsDtlsRecord(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[1] == kDtlsVersionMajor;
}

struct SecureContext::Native {
  SSL_CTX* ctx = nullptr;
  std::shared_ptr<const PskKeys> keys;
  std::string identity;
  std::vector<std::uint8_t> key;
  // Random for each server context, so a cookie made by one context never verifies at another.
  std::array<unsigned char, 32> cookie_secret{};

  ~Native() {
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(cookie_secret.data(), cookie_secret.size());
    SSL_CTX_free(ctx);
  }

  static SecureChannel& ChannelOf(SSL* ssl) {
    return *static_cast<SecureChannel*>(SSL_get_app_data(ssl));
  }
  static unsigned ServerKey(SSL* ssl, const char* identity, unsigned char* psk, unsigned most);
  static unsigned ClientKey(SSL* ssl, const char* hint, char* identity, unsigned most_identity,
                            unsigned char* psk, unsigned most_psk);
  static int MakeCookie(SSL* ssl, unsigned char* cookie, unsigned* length);
  static int CheckCookie(SSL* ssl, const unsigned char* cookie, unsigned length);
};

struct SecureChannel::Native {
  SSL* ssl = nullptr;
  std::string peer;
  std::array<std::uint8_t, 16 * 1024> record;  // the largest a TLS record holds
  ~Native() { SSL_free(ssl); }                 // frees both memory BIOs with it
  BIO* out() const { return SSL_get_wbio(ssl); }
};

unsigned SecureContext::Native::ServerKey(SSL* ssl, const char* identity, unsigned char* psk,
                                          unsigned most) {
  SecureChannel& channel = ChannelOf(ssl);
  // Stored before the lookup, so Fail can name the identity the peer offered.
  channel.identity_ = identity != nullptr ? identity : "";
  const std::vector<std::uint8_t>* key = channel.context_.native_->keys->Find(channel.identity_);
  // A key too long for OpenSSL's buffer is refused just like an unknown identity. Returning 0
  // makes OpenSSL end the handshake.
  if (key == nullptr || key->size() > most) {
    channel.unknown_identity_ = true;
    return 0;
  }
  std::memcpy(psk, key->data(), key->size());
  return static_cast<unsigned>(key->size());
}

unsigned SecureContext::Native::ClientKey(SSL* ssl, const char*, char* identity,
                                          unsigned most_identity, unsigned char* psk,
                                          unsigned most_psk) {
  const Native& native = *ChannelOf(ssl).context_.native_;
  // The identity is copied together with its terminating NUL, so it needs one byte more than its
  // length. The server's hint is not used.
  if (native.identity.size() + 1 > most_identity || native.key.size() > most_psk) return 0;
  std::memcpy(identity, native.identity.c_str(), native.identity.size() + 1);
  std::memcpy(psk, native.key.data(), native.key.size());
  return static_cast<unsigned>(native.key.size());
}

// DTLS's cookie: a keyed hash of the peer's address and port, so that the server answers a
// forged sender with one short message and keeps nothing for it.
int SecureContext::Native::MakeCookie(SSL* ssl, unsigned char* cookie, unsigned* length) {
  SecureChannel& channel = ChannelOf(ssl);
  const Native& native = *channel.context_.native_;
  const std::string& peer = channel.native_->peer;
  // HMAC-SHA256 gives 32 bytes, and the pointer result becomes 1 for success or 0 for failure. The
  // input is whatever peer string the channel was built with.
  return HMAC(EVP_sha256(), native.cookie_secret.data(), native.cookie_secret.size(),
              reinterpret_cast<const unsigned char*>(peer.data()), peer.size(), cookie,
              length) != nullptr;
}

int SecureContext::Native::CheckCookie(SSL* ssl, const unsigned char* cookie, unsigned length) {
  unsigned char expected[EVP_MAX_MD_SIZE];
  unsigned expected_length = 0;
  if (MakeCookie(ssl, expected, &expected_length) == 0) return 0;
  // The length is compared first, because CRYPTO_memcmp compares exactly length bytes; that
  // comparison takes constant time.
  return length == expected_length && CRYPTO_memcmp(cookie, expected, length) == 0;
}

SecureContext::SecureContext(SecureTransport transport, bool server)
    : native_(std::make_unique<Native>()), transport_(transport), server_(server) {
  const bool tls = transport == SecureTransport::Tls;
  const SSL_METHOD* method = tls ? (server ? TLS_server_method() : TLS_client_method())
                                 : (server ? DTLS_server_method() : DTLS_client_method());
  native_->ctx = SSL_CTX_new(method);
  // SSL_CTX_free of a null pointer does nothing, so the Native destructor stays harmless on this
  // path.
  if (native_->ctx == nullptr) throw std::runtime_error("cannot set up TLS: " + OpenSslReason());
  const int version = tls ? TLS1_2_VERSION : DTLS1_2_VERSION;
  // Setting the minimum and the maximum to the same version allows exactly 1.2.
  SSL_CTX_set_min_proto_version(native_->ctx, version);
  SSL_CTX_set_max_proto_version(native_->ctx, version);
  if (SSL_CTX_set_cipher_list(native_->ctx, kSuites) != 1) {
    // native_ is already built, so its destructor frees the context when this throws.
    throw std::runtime_error("cannot set up TLS's cipher suites: " + OpenSslReason());
  }
  // Sessions are not resumed: every connection proves its key again, and a server keeps nothing
  // of the sessions that ended.
  SSL_CTX_set_session_cache_mode(native_->ctx, SSL_SESS_CACHE_OFF);
  SSL_CTX_set_options(native_->ctx, SSL_OP_NO_TICKET | SSL_OP_NO_RENEGOTIATION);
  // An idle session gives its record buffers back: a server holds many sessions that wait.
  SSL_CTX_set_mode(native_->ctx, SSL_MODE_RELEASE_BUFFERS);
}

SecureContext::~SecureContext() = default;

std::unique_ptr<SecureContext> SecureContext::Server(SecureTransport transport,
                                                     std::shared_ptr<const PskKeys> keys) {
  std::unique_ptr<SecureContext> context(new SecureContext(transport, true));
  // Shared ownership keeps the key set alive as long as any server context uses it.
  context->native_->keys = std::move(keys);
  SSL_CTX_set_psk_server_callback(context->native_->ctx, &Native::ServerKey);
  if (transport == SecureTransport::Dtls) {
    if (RAND_bytes(context->native_->cookie_secret.data(),
                   static_cast<int>(context->native_->cookie_secret.size())) != 1) {
      throw std::runtime_error("cannot make DTLS's cookie secret: " + OpenSslReason());
    }
    // With cookie exchange, a ClientHello is answered by a HelloVerifyRequest until it carries a
    // cookie that CheckCookie accepts.
    SSL_CTX_set_options(context->native_->ctx, SSL_OP_COOKIE_EXCHANGE);
    SSL_CTX_set_cookie_generate_cb(context->native_->ctx, &Native::MakeCookie);
    SSL_CTX_set_cookie_verify_cb(context->native_->ctx, &Native::CheckCookie);
  }
  return context;
}

std::unique_ptr<SecureContext> SecureContext::Client(SecureTransport transport,
                                                     std::string identity,
                                                     std::vector<std::uint8_t> key) {
  std::unique_ptr<SecureContext> context(new SecureContext(transport, false));
  context->native_->identity = std::move(identity);
  // Held here for ClientKey to copy at each handshake; the Native destructor wipes it.
  context->native_->key = std::move(key);
  SSL_CTX_set_psk_client_callback(context->native_->ctx, &Native::ClientKey);
  return context;
}

SecureChannel::SecureChannel(SecureContext& context, const std::string& peer)
    : native_(std::make_unique<Native>()), context_(context) {
  native_->peer = peer;
  native_->ssl = SSL_new(context.native_->ctx);
  BIO* in = BIO_new(BIO_s_mem());
  BIO* out = BIO_new(BIO_s_mem());
  if (native_->ssl == nullptr || in == nullptr || out == nullptr) {
    // BIO_free accepts null pointers. If only the SSL failed, both buffers are freed here;
    // otherwise native_'s destructor frees the SSL.
    BIO_free(in);
    BIO_free(out);
    throw std::runtime_error("cannot open a TLS channel: " + OpenSslReason());
  }
  // An empty buffer means "wait for more", not the end of the stream.
  BIO_set_mem_eof_return(in, -1);
  BIO_set_mem_eof_return(out, -1);
  // From here the SSL owns both buffers.
  SSL_set_bio(native_->ssl, in, out);
  // The callbacks reach this object through this pointer, so it must stay at this address while
  // the SSL exists.
  SSL_set_app_data(native_->ssl, this);
  if (context.transport() == SecureTransport::Dtls) {
    // A memory buffer has no socket to ask for a path MTU, so the size is fixed.
    SSL_set_options(native_->ssl, SSL_OP_NO_QUERY_MTU);
    SSL_set_mtu(native_->ssl, kDatagramMtu);
  }
  if (context.server()) {
    SSL_set_accept_state(native_->ssl);
  } else {
    SSL_set_connect_state(native_->ssl);
  }
}

SecureChannel::~SecureChannel() = default;

void SecureChannel::Receive(std::span<const std::uint8_t> bytes) {
  // Appends to the read buffer; nothing is parsed until Pump or Connect runs.
  if (!bytes.empty())
    BIO_write(SSL_get_rbio(native_->ssl), bytes.data(), static_cast<int>(bytes.size()));
}

void SecureChannel::Fail(const std::string& why) {
  state_ = State::Failed;
  // An identity the server had no key for is reported by name, in place of OpenSSL's generic
  // reason.
  failure_ = unknown_identity_ ? "unknown identity '" + identity_ + "'" : why;
}

void SecureChannel::Handshake() {
  // Cleared so that SSL_get_error looks only at the errors of this call.
  ERR_clear_error();
  const int done = SSL_do_handshake(native_->ssl);
  if (done == 1) {
    state_ = State::Open;
    return;
  }
  const int error = SSL_get_error(native_->ssl, done);
  // The handshake waits for more input. Its output may be pending in the write buffer for the
  // caller to send.
  if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return;
  Fail(OpenSslReason());
}

void SecureChannel::Connect() {
  // On a client this writes the ClientHello into the write buffer; the caller must then take it
  // out and send it.
  if (state_ == State::Handshaking) Handshake();
}

SecureChannel::State SecureChannel::Pump(std::vector<std::vector<std::uint8_t>>& plain) {
  // A handshake that completes here lets the loop below read application data in the same call,
  // for example data that arrived together with the peer's final handshake flight.
  if (state_ == State::Handshaking) Handshake();
  while (state_ == State::Open) {
    std::array<std::uint8_t, 16 * 1024>& record = native_->record;
    ERR_clear_error();
    // Each read returns at most one record's plaintext, so reading repeats until the buffer runs
    // dry.
    const int read = SSL_read(native_->ssl, record.data(), static_cast<int>(record.size()));
    if (read > 0) {
      plain.emplace_back(record.begin(), record.begin() + read);
      continue;
    }
    const int error = SSL_get_error(native_->ssl, read);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) break;
    // The peer sent close_notify.
    if (error == SSL_ERROR_ZERO_RETURN) {
      state_ = State::Closed;
    } else {
      Fail(OpenSslReason());
    }
  }
  return state_;
}

bool SecureChannel::Send(std::span<const std::uint8_t> plain) {
  if (state_ != State::Open) return false;
  ERR_clear_error();
  // With a memory buffer the write does not wait on the network: the sealed records sit in the
  // write buffer until they are taken.
  if (SSL_write(native_->ssl, plain.data(), static_cast<int>(plain.size())) <= 0) {
    Fail(OpenSslReason());
    return false;
  }
  return true;
}

void SecureChannel::Close() {
  // close_notify is queued only on an open session, and the caller still has to take it out and
  // send it. A failed channel stays Failed.
  if (state_ == State::Open) SSL_shutdown(native_->ssl);
  if (state_ == State::Open || state_ == State::Handshaking) state_ = State::Closed;
}

std::vector<std::uint8_t> SecureChannel::TakeStream() {
  // Takes out all pending output at once and leaves the write buffer empty.
  std::vector<std::uint8_t> bytes(BIO_ctrl_pending(native_->out()));
  if (!bytes.empty()) BIO_read(native_->out(), bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

std::vector<std::vector<std::uint8_t>> SecureChannel::TakeDatagrams(std::size_t mtu) {
  const std::vector<std::uint8_t> bytes = TakeStream();
  // The memory buffer joins what DTLS wrote as separate datagrams; its records say where each
  // ends, and records may share a datagram.
  std::vector<std::vector<std::uint8_t>> datagrams;
  std::size_t at = 0;
  while (at + kDtlsRecordHeader <= bytes.size()) {
    const std::size_t length =
        kDtlsRecordHeader + ((static_cast<std::size_t>(bytes[at + 11]) << 8) | bytes[at + 12]);
    const std::size_t end = std::min(at + length, bytes.size());
    // Records are packed into the current datagram while they fit. With an MTU of 1400, records of
    // 100, 200 and 1300 bytes make two datagrams: 300 bytes, then 1300.
    if (datagrams.empty() || datagrams.back().size() + (end - at) > mtu) datagrams.emplace_back();
    datagrams.back().insert(datagrams.back().end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  return datagrams;
}

std::string SecureChannel::cipher() const {
  const char* name = SSL_get_cipher_name(native_->ssl);
  // Empty before a cipher has been negotiated.
  return name != nullptr ? name : "";
}

std::optional<std::chrono::milliseconds> SecureChannel::RetransmitIn() const {
  // Only a DTLS handshake has a retransmission timer.
  if (context_.transport() != SecureTransport::Dtls || state_ != State::Handshaking) {
    return std::nullopt;
  }
  timeval left{};
  if (DTLSv1_get_timeout(native_->ssl, &left) != 1) return std::nullopt;
  // A timeval of 1 s and 250000 µs gives 1250 ms.
  return std::chrono::milliseconds(left.tv_sec * 1000 + left.tv_usec / 1000);
}

void SecureChannel::Retransmit() {
  // Re-queues the last handshake flight when the timer has expired; the caller then takes the
  // datagrams and sends them.
  if (context_.transport() == SecureTransport::Dtls) DTLSv1_handle_timeout(native_->ssl);
}

}  // namespace hartip
