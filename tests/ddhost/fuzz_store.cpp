// libFuzzer target: the store's reader. Whatever the bytes, it either reads whole records (and
// perhaps a last one cut short) or refuses the store with one line that names the record and its
// byte; what it reads, written again, reads back as the same records.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/store_file.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::pair<std::string, host::Variant>> Values(const ddhost::StoreRecord& record) {
  std::vector<std::pair<std::string, host::Variant>> values;
  for (const ddhost::StateEntry& entry : record.values)
    values.emplace_back(entry.name, entry.value);
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ddhost::StoreContents contents;
  try {
    contents = ddhost::ParseStore(bytes, "store");
  } catch (const ddhost::UsageError& error) {
    const std::string_view message = error.what();
    Check(message.find('\n') == std::string_view::npos);
    Check(message.rfind("store", 0) == 0);
    return 0;
  }
  Check(contents.whole_bytes <= size);
  std::string again(ddhost::kStoreMagic);
  for (const ddhost::StoreRecord& record : contents.records) {
    again += ddhost::FormatStoreRecord(record, Values(record));
  }
  const ddhost::StoreContents read = ddhost::ParseStore(again, "again");
  Check(!read.cut_short);
  Check(read.records.size() == contents.records.size());
  for (std::size_t i = 0; i < read.records.size(); ++i) {
    Check(read.records[i].kind == contents.records[i].kind);
    Check(read.records[i].device == contents.records[i].device);
    Check(read.records[i].values.size() == contents.records[i].values.size());
  }
  return 0;
}
