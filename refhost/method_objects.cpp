#include "refhost/method_objects.h"

#include "refhost/host_classes.h"

namespace refhost {

RefMethod::RefMethod(Journal& journal, ObjectId id, HostClassesImpl& classes)
    : RefItem<RefMethod>(journal, id), class_flags(classes.Make<RefMethodClassFlags>()) {}

void RefMethod::SetReference(host::ItemReferencePtr new_reference) {
  Bind("Method.SetReference", std::move(new_reference));
}
host::ItemPtr RefMethod::AsItem() {
  return ItemView("Method.AsItem");
}
void RefMethod::Label(std::string_view text) {
  Log("Method.Label", text);
  label = std::string(text);
}
void RefMethod::Help(std::string_view text) {
  Log("Method.Help", text);
  help = std::string(text);
}
host::MethodClassFlagsPtr RefMethod::ClassFlags() {
  LogReturning("Method.ClassFlags", IdOf(class_flags));
  return class_flags;
}
bool RefMethod::Valid() const {
  Log("Method.Valid");
  return valid;
}

void RefMethodClassFlags::Set(std::int32_t index, bool value) {
  Log("MethodClassFlags.Set", index, value);
  flags.Set(index, value);
}

void RefMethodBuffer::SetSize(std::int32_t new_size) {
  Log("MethodBuffer.SetSize", new_size);
  size = new_size < 0 ? 0 : new_size;
  bytes.assign(static_cast<std::size_t>(size), 0);
}
void RefMethodBuffer::SetText(std::string_view text) {
  Log("MethodBuffer.SetText", text);
  bytes.assign(text.begin(), text.end());
}
std::string RefMethodBuffer::Text() const {
  Log("MethodBuffer.Text");
  std::string text(bytes.begin(), bytes.end());
  // A buffer holds a C-style text: it ends at the first zero byte.
  if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
  return text;
}
std::uint8_t RefMethodBuffer::Element(std::int32_t index) const {
  Log("MethodBuffer.Element", index);
  if (index < 0 || static_cast<std::size_t>(index) >= bytes.size()) return 0;
  return bytes[static_cast<std::size_t>(index)];
}

}  // namespace refhost
