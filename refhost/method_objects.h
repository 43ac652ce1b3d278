#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/method.h"
#include "refhost/item.h"

namespace refhost {

class HostClassesImpl;
class RefMethodClassFlags;

class RefMethod final : public host::Method, public RefItem<RefMethod> {
 public:
  RefMethod(Journal& journal, ObjectId id, HostClassesImpl& classes);
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;
  void Label(std::string_view text) override;
  void Help(std::string_view text) override;
  host::MethodClassFlagsPtr ClassFlags() override;
  bool Valid() const override;

  std::optional<std::string> label;
  std::optional<std::string> help;
  std::shared_ptr<RefMethodClassFlags> class_flags;
  bool valid = true;
};

class RefMethodClassFlags final : public host::MethodClassFlags, public RefObject {
 public:
  using RefObject::RefObject;
  void Set(std::int32_t index, bool value) override;
  FlagSet flags;
};

class RefMethodBuffer final : public host::MethodBuffer, public RefObject {
 public:
  using RefObject::RefObject;
  void SetSize(std::int32_t size) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  std::uint8_t Element(std::int32_t index) const override;

  std::int32_t size = 0;
  std::vector<std::uint8_t> bytes;  // the buffer's content; a text is kept as its bytes
};

}  // namespace refhost
