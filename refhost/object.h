#pragma once

// The base of every reference-host object: an id for the journal and the journal itself.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/variant.h"
#include "refhost/journal.h"

namespace refhost {

class RefObject {
 public:
  RefObject(Journal& journal, ObjectId id) : journal_(&journal), id_(id) {}
  virtual ~RefObject() = default;
  RefObject(const RefObject&) = delete;
  RefObject& operator=(const RefObject&) = delete;

  ObjectId id() const { return id_; }
  Journal& journal() const { return *journal_; }

 protected:
  // Records a call on this object; the arguments are only converted when the journal is on.
  template <typename... Args>
  void Log(std::string_view call, const Args&... args) const {
    if (!journal_->enabled()) return;
    journal_->Record(id_, call, {ToArg(args)...});
  }
  template <typename... Args>
  void LogReturning(std::string_view call, ObjectId result, const Args&... args) const {
    if (!journal_->enabled()) return;
    journal_->Record(id_, call, {ToArg(args)...}, result);
  }

 public:
  static JournalArg ToArg(const host::Variant& value) { return value; }
  static JournalArg ToArg(std::string_view text) { return host::Variant::Text(std::string(text)); }
  static JournalArg ToArg(const char* text) { return ToArg(std::string_view(text)); }
  static JournalArg ToArg(const std::string& text) { return ToArg(std::string_view(text)); }
  static JournalArg ToArg(bool value) { return host::Variant::Boolean(value); }
  static JournalArg ToArg(std::int16_t value) { return host::Variant::Integer(value); }
  static JournalArg ToArg(std::int32_t value) { return host::Variant::Long(value); }
  static JournalArg ToArg(float value) { return host::Variant::Single(value); }
  static JournalArg ToArg(double value) { return host::Variant::Double(value); }
  static JournalArg ToArg(std::nullptr_t) { return nullptr; }
  template <typename T>
  static JournalArg ToArg(const std::shared_ptr<T>& object) {
    if (!object) return nullptr;
    if (const auto* ref = dynamic_cast<const RefObject*>(object.get())) return ref->id();
    return ObjectId{};
  }

 private:
  Journal* journal_;
  ObjectId id_;
};

// The id of any object, 0 when it is null or not one of ours.
template <typename T>
ObjectId IdOf(const std::shared_ptr<T>& object) {
  if (!object) return {};
  if (const auto* ref = dynamic_cast<const RefObject*>(object.get())) return ref->id();
  return {};
}

// Indexed boolean flags (class flags, handling, status classes, output statuses, menu entry
// flags), each unset until the component writes it.
class FlagSet {
 public:
  static constexpr std::int32_t kCapacity = 32;

  void Set(std::int32_t index, bool value) {
    touched_ = true;
    if (index >= 0 && index < kCapacity) flags_[static_cast<std::size_t>(index)] = value;
  }
  bool touched() const { return touched_; }
  std::optional<bool> Get(std::int32_t index) const {
    if (index < 0 || index >= kCapacity) return std::nullopt;
    return flags_[static_cast<std::size_t>(index)];
  }
  bool IsTrue(std::int32_t index) const { return Get(index).value_or(false); }

 private:
  bool touched_ = false;
  std::array<std::optional<bool>, kCapacity> flags_{};
};

}  // namespace refhost
