/*
 * Finds, through POSIX calls, the account and host names of whoever makes a report, and the local
 * zone's UTC offset at a given moment.
 */
#include "tools/ddhost/report/report_origin.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace ddhost {
namespace {

std::string UserName() {
  // The account of the process, which a changed environment does not hide.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_name != nullptr) {
    return found->pw_name;
  }
  // USER, then LOGNAME, are consulted only when the password database gives no name for the
  // effective user.
  for (const char* variable : {"USER", "LOGNAME"}) {
    if (const char* name = std::getenv(variable); name != nullptr) return name;
  }
  return {};
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte of the zeroed buffer is held back, so the name stays terminated even when truncated.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

std::string UserAtHost() {
  const std::string user = UserName();
  const std::string host = HostName();
  // With one part unknown, the other is returned alone, without "@".
  if (user.empty() || host.empty()) return user + host;
  return user + "@" + host;
}

std::int32_t LocalUtcOffset(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A moment that localtime_r cannot convert gives an offset of 0.
  if (::localtime_r(&moment, &local) == nullptr) return 0;
  return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace ddhost
