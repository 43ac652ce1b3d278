/*
 * Watches every device behind a HART I/O system, keeping one MonitoredDevice row per sub-device
 * index behind a mutex shared with readers on other threads. Run loops until stop_ is set.
 * Discover identifies the I/O system, sizes the rows and reads each device's summary to learn its
 * long address. Subscribe then asks for burst messages, which arrive through TakeBurst. Step does
 * one unit of work per call: a queued reread, otherwise the next non-bursting row's poll or
 * summary, and the link listens until the next due time. Each change stamps the row with a rising
 * version, so ChangedSince hands a client only the rows changed since its last version.
 */
#include "tools/ddhost/host/plant_monitor.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/primary_value.h"
#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/hartio/wire/io_system.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/status_bits.h"

namespace ddhost {
namespace {

using std::chrono::milliseconds;

// The flags of the subscription: any flag asks for every device's burst messages.
constexpr std::uint16_t kEveryBurstMessage = 0xFFFF;
// How long Run listens at most before it looks whether it is to stop.
constexpr milliseconds kStopCheck{250};
// Burst messages gather in the socket this long between two reads: ten thousand devices bursting
// every second cost a hundred wake-ups a second, not ten thousand. A socket's buffer holds about
// three times as many small datagrams as come meanwhile.
constexpr milliseconds kGather{10};
// How long Run waits after the link failed before it tries again.
constexpr milliseconds kPauseAfterFailure{1000};

// Keeps only the address bits of the first byte, so addresses that differ only in the other bits
// share a key. Each later byte shifts the key left by eight.
std::uint64_t AddressKey(const wire::LongAddress& address) {
  std::uint64_t key = address[0] & wire::kAddressBitsOfFirstByte;
  for (std::size_t i = 1; i < address.size(); ++i) key = (key << 8) | address[i];
  return key;
}

// The long tag travels in Latin-1; the host keeps texts in UTF-8.
std::string FromLatin1(const std::string& text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      // Bytes from 0x80 up become two-byte UTF-8. For example, 0xE9 becomes 0xC3 0xA9, since 0xE9
      // >> 6 is 3 and 0xE9 & 0x3F is 0x29. The reserve is therefore only a lower bound.
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

// The identity command 84 tells, as command 0 would: a HART 5 or 6 device's expanded device type
// is its manufacturer code and device type.
wire::DeviceIdentity IdentityOf(const wire::SubDeviceSummary& summary) {
  wire::DeviceIdentity identity;
  identity.manufacturer = summary.manufacturer;
  // Before revision 7 only the low byte is the type. For example, 0x1234 from a revision 6 device
  // gives 0x34.
  identity.device_type = summary.universal_revision >= wire::kUniversalRevisionSeven
                             ? summary.device_type
                             : static_cast<std::uint16_t>(summary.device_type & 0xFF);
  identity.device_revision = summary.device_revision;
  identity.universal_revision = summary.universal_revision;
  identity.device_id = summary.device_id;
  identity.long_address = summary.Address();
  return identity;
}

// The reply's data when a reply came and reports no communication error.
const std::vector<std::uint8_t>* ReplyData(const links::Transaction& transaction) {
  // Null means no usable answer: there was no reply, the reply was shorter than the status bytes,
  // or the first byte flags a communication error.
  if (!transaction.reply || transaction.reply->data.size() < wire::kStatusBytes ||
      (transaction.reply->data[0] & wire::kCommunicationErrorBit) != 0) {
    return nullptr;
  }
  return &transaction.reply->data;
}

}  // namespace

PlantMonitor::PlantMonitor(links::FrameLink& link, DescribedType component,
                           PlantMonitorOptions options)
    : link_(link), component_(std::move(component)), options_(options) {}

PlantMonitor::~PlantMonitor() {
  link_.OnBurst(nullptr);
}

std::optional<wire::DeviceIdentity> PlantMonitor::IdentifyIoSystem(links::FrameLink& link) {
  const links::Transaction asked =
      link.Transact(links::ShortRequest(0, wire::kReadUniqueIdentifier));
  // Silence throws LinkError, while a reply from something that is no I/O system yields nothing.
  // This lets Discover tell the two apart.
  if (!asked.reply) {
    throw wire::LinkError("no answer at polling address 0 on " + link.Where() + " after " +
                          asked.tried);
  }
  const std::optional<wire::DeviceIdentity> identity = wire::ReadIdentity(asked.reply->data);
  if (!identity || !wire::IsIoSystem(*identity)) return std::nullopt;
  return identity;
}

void PlantMonitor::Discover() {
  const std::optional<wire::DeviceIdentity> system = IdentifyIoSystem(link_);
  if (!system) {
    throw DeviceError("the device at polling address 0 on " + link_.Where() + " is no I/O system");
  }
  const links::Transaction asked =
      link_.Transact(links::LongRequest(system->long_address, wire::kReadIoSystemCapabilities));
  const std::optional<wire::IoSystemCapabilities> capabilities =
      asked.reply ? wire::ReadCapabilities(asked.reply->data) : std::nullopt;
  if (!capabilities) {
    throw DeviceError("the I/O system on " + link_.Where() +
                      " did not say what it holds (command " +
                      std::to_string(wire::kReadIoSystemCapabilities) + ")");
  }
  {
    // Index 0 is the I/O system itself. For example, 11 devices detected give 10 rows with indices
    // 1 to 10, and 0 detected gives no rows instead of wrapping around.
    std::lock_guard lock(mutex_);
    io_system_ = system;
    // Index 0 is the I/O system itself.
    const std::size_t devices =
        capabilities->devices_detected > 0 ? capabilities->devices_detected - 1u : 0u;
    rows_.assign(devices, MonitoredDevice{});
    by_address_.reserve(devices);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      rows_[i].index = static_cast<std::uint16_t>(i + 1);
      // Touching every new row makes each one appear in the next ChangedSince.
      Touch(rows_[i]);
    }
    by_address_.clear();
    // Restarts the rotation at the first row, since the old position may lie past the new rows.
    next_ = 0;
    cycle_open_ = false;
  }
  // Summaries are read outside the lock, one transaction each. stop_ is checked before every
  // index, so a large plant does not delay stopping.
  for (std::uint16_t index = 1; index <= size() && !stop_; ++index) ReadSummary(index);
}

bool PlantMonitor::Subscribe() {
  const std::optional<wire::DeviceIdentity> system = io_system();
  if (!system) return false;
  // The high byte of the flags goes first.
  const std::uint8_t flags[] = {static_cast<std::uint8_t>(kEveryBurstMessage >> 8),
                                static_cast<std::uint8_t>(kEveryBurstMessage)};
  const links::Transaction asked = link_.Transact(
      links::LongRequest(system->long_address, wire::kExtendedCommand,
                         wire::ExtendedRequest(wire::kWriteClientSubscriptionFlags, flags)));
  std::lock_guard lock(mutex_);
  // The session is recorded even when the subscription is refused. Run therefore does not ask
  // again until the link opens a new session.
  subscribed_session_ = link_.sessions_opened();
  const std::vector<std::uint8_t>* data = ReplyData(asked);
  // The first data byte is the response code; an error code means the subscription was refused.
  if (data == nullptr || wire::IsErrorCode((*data)[0])) return false;
  const std::optional<wire::ExtendedData> echo =
      wire::ReadExtended(std::span(*data).subspan(wire::kStatusBytes));
  // Success also needs the reply to echo the same extended command.
  return echo && echo->command == wire::kWriteClientSubscriptionFlags;
}

// Each index is queued at most once, and indices outside the rows are ignored. Step serves the
// queue before the rotation.
void PlantMonitor::Reread(std::uint16_t index) {
  std::lock_guard lock(mutex_);
  if (Row(index) != nullptr &&
      std::find(rereads_.begin(), rereads_.end(), index) == rereads_.end()) {
    rereads_.push_back(index);
  }
}

// Returns when it wants to be called again: `now` when there may be more work right away, or
// next_cycle_ when the rotation waits.
MonitorClock::time_point PlantMonitor::Step(MonitorClock::time_point now) {
  std::unique_lock lock(mutex_);
  if (!rereads_.empty()) {
    const std::uint16_t index = rereads_.front();
    rereads_.erase(rereads_.begin());
    // The lock is released before the transaction, so bursts and readers are not blocked during
    // I/O.
    lock.unlock();
    ReadSummary(index);
    return now;
  }
  if (!cycle_open_) {
    // least_cycle spaces the starts of rotations. For example, with 1 s and a rotation that took
    // 300 ms, the next one starts 700 ms later.
    if (now < next_cycle_) return next_cycle_;
    cycle_open_ = true;
    cycle_start_ = now;
    next_cycle_ = now + options_.least_cycle;
    next_ = 0;
  }
  // One device per call. Rows still bursting are skipped without any I/O.
  while (next_ < rows_.size()) {
    MonitoredDevice& row = rows_[next_++];
    if (Bursting(row, now)) continue;
    if (row.bursting) {
      // Its burst messages stopped: it is polled again from now on.
      row.bursting = false;
      Touch(row);
    }
    const std::uint16_t index = row.index;
    const bool identified = row.identified;
    lock.unlock();
    // A row whose identity is unknown has no address to poll, so its summary is read instead.
    if (identified) {
      Poll(index, now);
    } else {
      ReadSummary(index);
    }
    return now;
  }
  cycle_open_ = false;
  ++figures_.cycles;
  figures_.last_cycle = std::chrono::duration_cast<std::chrono::microseconds>(now - cycle_start_);
  figures_.bursting = static_cast<std::size_t>(std::count_if(
      rows_.begin(), rows_.end(), [](const MonitoredDevice& row) { return row.bursting; }));
  // Rows counted as polled are those not bursting when the rotation ended.
  figures_.polled = rows_.size() - figures_.bursting;
  return next_cycle_;
}

void PlantMonitor::TakeBurst(const wire::Frame& burst, MonitorClock::time_point now) {
  // Only burst frames with a long address can be matched to a row. The count includes bursts from
  // unknown addresses.
  if (burst.kind != wire::FrameKind::Burst || !burst.long_address) return;
  std::lock_guard lock(mutex_);
  ++figures_.bursts;
  MonitoredDevice* row = RowAt(burst.address);
  if (row == nullptr) return;
  // The first burst only sets last_burst; a period needs two bursts.
  if (row->last_burst != MonitorClock::time_point{}) {
    row->burst_period_ms = static_cast<std::uint32_t>(
        std::chrono::duration_cast<milliseconds>(now - row->last_burst).count());
  }
  row->last_burst = now;
  const bool started = !row->bursting;
  row->bursting = true;
  // Update touches the row itself when the shown values changed. Otherwise a newly started burst
  // still needs a touch so clients see the bursting flag.
  if (!Update(*row, burst.command, burst.data, now) && started) Touch(*row);
}

void PlantMonitor::Run() {
  // The burst handler is installed before anything is sent, so no burst arriving during discovery
  // is lost.
  link_.OnBurst([this](const wire::Frame& burst) { TakeBurst(burst, MonitorClock::now()); });
  bool subscribed = false;
  while (!stop_) {
    try {
      if (!io_system()) Discover();
      // A new session (the server ended the last) has no subscription.
      if (link_.sessions_opened() != subscribed_session_) subscribed = Subscribe();
      // An empty text clears trouble left by an earlier failure.
      Trouble(subscribed ? ""
                         : "the I/O system on " + link_.Where() +
                               " refused the subscription to burst messages; every device "
                               "is polled");
      const MonitorClock::time_point due = Step(MonitorClock::now());
      const MonitorClock::time_point now = MonitorClock::now();
      // Listening lasts at most kStopCheck, so stop_ is seen within 250 ms. If the work is already
      // due, the loop steps again at once.
      if (due > now) link_.Listen(std::min(due, now + kStopCheck), kGather);
    } catch (const std::runtime_error& error) {
      // The link failed (wire::LinkError), or what answers is no I/O system (DeviceError).
      Trouble(error.what());
      // About 1000 ms pass in kStopCheck slices (four of 250 ms), so a stop is still noticed
      // during the pause.
      for (auto waited = milliseconds(0); waited < kPauseAfterFailure && !stop_;
           waited += kStopCheck) {
        std::this_thread::sleep_for(kStopCheck);
      }
    }
  }
  // The handler is removed so no burst reaches a monitor that has stopped running.
  link_.OnBurst(nullptr);
}

std::optional<wire::DeviceIdentity> PlantMonitor::io_system() const {
  std::lock_guard lock(mutex_);
  return io_system_;
}

std::string PlantMonitor::trouble() const {
  std::lock_guard lock(mutex_);
  return trouble_;
}

std::size_t PlantMonitor::size() const {
  std::lock_guard lock(mutex_);
  return rows_.size();
}

std::uint64_t PlantMonitor::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

// A client passes the version returned last time. For example, since 40 returns the rows at 41 and
// 45, together with the table's current version for its next call.
std::uint64_t PlantMonitor::ChangedSince(std::uint64_t since,
                                         std::vector<MonitoredDevice>& rows) const {
  rows.clear();
  std::lock_guard lock(mutex_);
  for (const MonitoredDevice& row : rows_) {
    if (row.version > since) rows.push_back(row);
  }
  return version_;
}

// Indices are 1-based, as on the wire; 0 is the I/O system and has no row.
std::optional<MonitoredDevice> PlantMonitor::Device(std::uint16_t index) const {
  std::lock_guard lock(mutex_);
  if (index == 0 || index > rows_.size()) return std::nullopt;
  return rows_[index - 1];
}

RotationFigures PlantMonitor::rotation() const {
  std::lock_guard lock(mutex_);
  return figures_;
}

// The caller must hold mutex_.
MonitoredDevice* PlantMonitor::Row(std::uint16_t index) {
  return index == 0 || index > rows_.size() ? nullptr : &rows_[index - 1];
}

// The caller must hold mutex_. Versions only rise, which ChangedSince relies on.
void PlantMonitor::Touch(MonitoredDevice& row) {
  row.version = ++version_;
}

bool PlantMonitor::Bursting(const MonitoredDevice& row, MonitorClock::time_point now) const {
  if (row.last_burst == MonitorClock::time_point{}) return false;
  // The row counts as silent after the longer of the option and three periods. For example, a 2000
  // ms period with a 5 s option gives 6 s, so a row quiet for 6.5 s is polled again.
  const milliseconds silence =
      std::max(options_.burst_silence, milliseconds(3 * std::uint64_t{row.burst_period_ms}));
  return now - row.last_burst <= silence;
}

bool PlantMonitor::Update(MonitoredDevice& row, std::uint8_t command,
                          std::span<const std::uint8_t> reply_data, MonitorClock::time_point now) {
  if (reply_data.size() < wire::kStatusBytes) return false;
  const std::uint8_t code = reply_data[0];
  const std::uint8_t status = reply_data[1];
  const std::optional<PrimaryValue> value = PrimaryValueOf(command, reply_data);
  // The floats are compared by bits, so a NaN matches itself while 0.0 and -0.0 differ. The return
  // value says whether what the row shows changed.
  const bool changed =
      !row.updated || !row.answering || code != row.response_code || status != row.device_status ||
      value.has_value() != row.has_value ||
      (value && (value->unit != row.unit || std::bit_cast<std::uint32_t>(value->value) !=
                                                std::bit_cast<std::uint32_t>(row.value)));
  // A write to the device sets its configuration-changed bit: its tag may be new.
  const bool configured = row.updated &&
                          (row.device_status & wire::status_bit::kConfigurationChanged) == 0 &&
                          (status & wire::status_bit::kConfigurationChanged) != 0;
  row.updated = true;
  row.answering = true;
  row.response_code = code;
  row.device_status = status;
  row.last_update = now;
  // A reply without a value (a refusal) keeps the last value, which the status then qualifies.
  if (value) {
    row.has_value = true;
    row.unit = value->unit;
    row.value = value->value;
  }
  // A reread is queued only on the rising edge of the configuration-changed bit and only once in
  // the queue, so a bit that stays set does not cause a reread on every update.
  if (configured && std::find(rereads_.begin(), rereads_.end(), row.index) == rereads_.end()) {
    rereads_.push_back(row.index);
  }
  if (!changed) return false;
  ++row.changes;
  Touch(row);
  return true;
}

MonitoredDevice* PlantMonitor::RowAt(const wire::LongAddress& address) {
  const auto found = by_address_.find(AddressKey(address));
  return found == by_address_.end() ? nullptr : &rows_[found->second];
}

void PlantMonitor::ReadSummary(std::uint16_t index) {
  const std::optional<wire::DeviceIdentity> system = io_system();
  if (!system) return;
  // OneTryIfSilent keeps one silent device from holding the rotation; a missing reply leaves the
  // row as it was.
  const links::Transaction asked =
      link_.Transact(links::LongRequest(system->long_address, wire::kReadSubDeviceIdentity,
                                        wire::SubDeviceIndexRequest(index)),
                     links::Persistence::OneTryIfSilent);
  const std::optional<wire::SubDeviceSummary> summary =
      asked.reply ? wire::ReadSummary(asked.reply->data) : std::nullopt;
  std::lock_guard lock(mutex_);
  MonitoredDevice* row = Row(index);
  if (row == nullptr || !summary) return;
  const wire::DeviceIdentity identity = IdentityOf(*summary);
  const std::string tag = FromLatin1(summary->long_tag);
  const bool known = row->identified;
  const std::uint64_t old_key = AddressKey(row->address);
  // An identity unknown so far counts as moved, so its address enters the map.
  const bool moved = !known || row->address != identity.long_address;
  // With the same address, tag and revision, the row is not touched, so clients see no change.
  if (!moved && row->tag == tag && row->device_revision == summary->device_revision) return;
  row->identified = true;
  row->address = identity.long_address;
  row->manufacturer = summary->manufacturer;
  row->device_type = summary->device_type;
  row->device_id = summary->device_id;
  row->universal_revision = summary->universal_revision;
  row->device_revision = summary->device_revision;
  row->described = Describes(component_, identity);
  row->tag = tag;
  Touch(*row);
  if (!moved) return;
  // The old key is erased only if the row had one, then the row is filed under its new address.
  if (known) by_address_.erase(old_key);
  by_address_[AddressKey(row->address)] = index - 1u;
}

void PlantMonitor::Poll(std::uint16_t index, MonitorClock::time_point now) {
  wire::LongAddress address;
  {
    std::lock_guard lock(mutex_);
    // The address is copied under the lock so the transaction can run without it.
    address = Row(index)->address;
  }
  const links::Transaction asked = link_.Transact(
      links::LongRequest(address, wire::kReadDynamicVariables), links::Persistence::OneTryIfSilent);
  std::lock_guard lock(mutex_);
  ++figures_.polls;
  MonitoredDevice& row = *Row(index);
  const std::vector<std::uint8_t>* data = ReplyData(asked);
  if (data == nullptr) {
    // Only the change from answering to silent counts, so repeated silence adds no changes.
    if (row.answering) {
      row.answering = false;
      ++row.changes;
      Touch(row);
    }
    return;
  }
  // A usable reply makes Update mark the row as answering again.
  Update(row, wire::kReadDynamicVariables, *data, now);
}

void PlantMonitor::Trouble(std::string text) {
  std::lock_guard lock(mutex_);
  trouble_ = std::move(text);
}

}  // namespace ddhost
