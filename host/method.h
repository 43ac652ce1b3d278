#pragma once

// The host's method class and the builtins through which a method body reaches the host.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/item_model.h"

namespace host {

class MethodClassFlags;
class MethodBuffer;

using MethodClassFlagsPtr = std::shared_ptr<MethodClassFlags>;
using MethodBufferPtr = std::shared_ptr<MethodBuffer>;

class Method : public Object {
 public:
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
  virtual void Label(std::string_view text) = 0;
  virtual void Help(std::string_view text) = 0;
  virtual MethodClassFlagsPtr ClassFlags() = 0;
  virtual bool Valid() const = 0;
};

class MethodClassFlags {
 public:
  virtual ~MethodClassFlags() = default;
  virtual void Set(std::int32_t index, bool value) = 0;
};

// A body's local buffer (the host's creatable MethodBuffer).
class MethodBuffer {
 public:
  virtual ~MethodBuffer() = default;
  virtual void SetSize(std::int32_t size) = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual std::string Text() const = 0;
  virtual std::uint8_t Element(std::int32_t index) const = 0;
};

// One local variable a body hands to the host with SetLocalVariables: a buffer, or a 32-bit
// integer passed by reference.
struct LocalVariable {
  std::string_view name;
  MethodBufferPtr buffer;
  std::int32_t* integer = nullptr;
};

// The host's builtins for one run of one method. Statuses that builtins return are dropped by
// every body, so the operations that only return a status return nothing here.
class MethodBuiltins {
 public:
  virtual ~MethodBuiltins() = default;
  virtual bool GetAbortFlag() = 0;
  // The references added by AddAbortMethod during this run, in order.
  virtual std::vector<ItemReferencePtr> GetAbortMethods() = 0;
  virtual void SetMaskedReaction(std::int32_t mask, std::int32_t value) = 0;
  virtual void SetReaction(std::int32_t value) = 0;
  virtual void SetMaskedReaction2(std::int32_t mask, std::int32_t value) = 0;
  virtual void SetReaction2(std::int32_t value) = 0;
  virtual void ShowMessage(std::string_view text, std::int16_t variables) = 0;
  virtual void AddAbortMethod(std::string_view method) = 0;
  virtual void AssignFloat(std::string_view name, float value) = 0;
  virtual void AssignInteger(std::string_view name, std::int16_t value) = 0;
  virtual void ShowResponseCode(std::int32_t command, std::int32_t code) = 0;
  virtual double GetFloatValue(std::string_view name) = 0;
  virtual void PromptForValue(std::string_view text, std::int16_t variables,
                              std::string_view name) = 0;
  virtual void AssignLong(std::string_view name, std::int32_t value) = 0;
  virtual std::int16_t GetIntegerValue(std::string_view name) = 0;
  virtual std::int16_t GetStatusValue(std::string_view name) = 0;
  virtual void SaveValues() = 0;
  virtual void SendCommandWithStatus(std::int32_t command, const MethodBufferPtr& status) = 0;
  virtual void SendCommand(std::int32_t command) = 0;
  virtual void SendTransaction(std::int32_t command, std::int32_t transaction) = 0;
  virtual void AssignFromVariable(std::string_view destination, std::string_view source) = 0;
  virtual std::string ResolveText(std::string_view text) = 0;
  virtual void SetLocalVariables(std::span<const LocalVariable> locals) = 0;
};

}  // namespace host
