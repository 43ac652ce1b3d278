/*
 * Finds a Chromium program and prints an HTML string to PDF bytes with it. PrintPdf makes a
 * PrivateFolder, writes the page into it, and starts Chromium headless with a profile folder of
 * its own, through Start, in a process group of its own with all output in one log. Wait polls for
 * its end and kills the whole group after kLongestPrint. The PDF is then read back and must begin
 * with "%PDF-"; on a nonzero exit or no PDF, the log's last non-blank line goes into the error.
 * The folder and everything in it is removed when PrivateFolder is destroyed, on return or when an
 * exception leaves PrintPdf.
 */
#include "tools/ddhost/report/report_pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/ddhost/base/errors.h"
#include "tools/shown_text/shown_text.h"

// Declared so that posix_spawn can hand Chromium this process's environment unchanged.
extern char** environ;

namespace ddhost {
namespace {

namespace fs = std::filesystem;

// The name FindPdfPrinter looks for in each PATH folder; kDebianChromium is tried only when no
// PATH folder has it.
constexpr const char* kChromium = "chromium";
constexpr const char* kDebianChromium = "/usr/bin/chromium";
// Chromium starts in a second or two and prints a report in a few more; one that takes this long
// hangs.
constexpr auto kLongestPrint = std::chrono::minutes(2);
// How often Wait checks on the child, so a print that ends between checks is seen up to 50 ms
// late.
constexpr auto kPoll = std::chrono::milliseconds(50);

// True only for a regular file this process may execute, so a folder or a non-executable file
// named chromium lets the search go on.
bool Executable(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// A folder of this print's own, removed with everything in it at the end.
class PrivateFolder {
 public:
  // TMPDIR is used when set and non-empty, else /tmp. mkdtemp replaces the six X's in the buffer
  // itself, which is why pattern.data() is passed and the changed pattern becomes the path.
  PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/ddhost-report-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      // The template is the last part of the path, so its parent is the base folder the user can
      // check.
      throw ProgramError("report: cannot make a temporary folder for Chromium in " +
                         Printable(fs::path(pattern).parent_path().string(), kShownPathBytes));
    }
    path_ = pattern;
  }
  // Errors are swallowed because a destructor must not throw; a folder that cannot be removed
  // stays behind.
  ~PrivateFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // Copying is deleted so that only one object ever removes the folder.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Only builds a path inside the folder and creates no file: folder / "report.pdf" gives
  // "<folder>/report.pdf".
  std::string operator/(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A file: URL of an absolute path, every byte but the unreserved ones and '/' percent-encoded.
std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

// When the file is missing or cannot be opened, nothing is copied and the result is empty, which
// PrintPdf then reports as "no PDF".
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The last line Chromium wrote that is not blank: what it said when it failed.
std::string LastLine(const std::string& log) {
  std::istringstream lines(log);
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
  }
  return last;
}

// Starts `arguments` in a process group of its own, its output to `log`; returns its id.
pid_t Start(const std::vector<std::string>& arguments, const std::string& log) {
  // The pointers point into `arguments`, which outlives posix_spawn; the const_cast only fits the
  // char* const[] it expects.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from /dev/null so Chromium never reads the terminal. The log is created
  // or truncated with mode 0600, and standard error is a copy of standard output, so both land in
  // one file in the order written.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_init(&attributes);
  // Group 0 makes the child the leader of a new group whose id is its pid, which is what lets Wait
  // kill -child reach every process Chromium starts.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  // posix_spawn does not search PATH, so argv[0] must be a path, as FindPdfPrinter returns. It
  // returns an error number instead of setting errno, hence generic_category().message(failed).
  // Both objects are destroyed before the throw.
  const int failed = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    throw ProgramError("report: cannot start " + Printable(arguments[0], kShownPathBytes) + ": " +
                       std::generic_category().message(failed));
  }
  return child;
}

// Waits for `child` to end; stops its whole group when it takes too long.
int Wait(pid_t child) {
  // With WNOHANG, waitpid returns 0 while the child runs. A normal exit gives its status; a death
  // by signal gives 128 plus its number, so SIGSEGV (11) gives 139, and PrintPdf treats both as
  // failure.
  const auto deadline = std::chrono::steady_clock::now() + kLongestPrint;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // An error other than an interrupted call ends the wait with -1, which PrintPdf reports as
    // "exit code -1".
    if (ended < 0 && errno != EINTR) return -1;
    // The whole group is killed through the negative pid, then a blocking waitpid reaps the child
    // so no zombie stays before the throw.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      throw ProgramError("report: Chromium did not print the report within two minutes");
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

// PATH is split on ':', and empty entries are skipped instead of becoming "/chromium". The first
// executable match wins in PATH order: for "/opt/bin::/usr/bin", /opt/bin/chromium is tried before
// /usr/bin/chromium.
std::string FindPdfPrinter() {
  if (const char* path = std::getenv("PATH"); path != nullptr) {
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
      if (folder.empty()) continue;
      const std::string candidate = folder + "/" + kChromium;
      if (Executable(candidate)) return candidate;
    }
  }
  if (Executable(kDebianChromium)) return kDebianChromium;
  throw ProgramError(
      "report: PDF is printed by Chromium, which is not installed (no chromium on PATH or at "
      "/usr/bin/chromium); install it (apt-get install chromium) or write HTML with --format html");
}

// `folder` is declared first, so it is destroyed last, after every path string taken from it.
std::string PrintPdf(const std::string& chromium, const std::string& html) {
  PrivateFolder folder;
  const std::string page = folder / "report.html";
  const std::string pdf = folder / "report.pdf";
  const std::string log = folder / "chromium.log";
  {
    // The inner scope closes the file before Chromium reads it; the checked flush turns a full
    // disk into an error here and not into a broken page.
    std::ofstream file(page, std::ios::binary);
    file << html;
    if (!file.flush()) throw ProgramError("report: cannot write the report for Chromium");
  }
  // A profile of its own, so that a Chromium the user runs meanwhile is neither used nor touched.
  const std::vector<std::string> arguments = {chromium,
                                              "--headless",
                                              "--no-sandbox",
                                              "--disable-gpu",
                                              "--disable-dev-shm-usage",
                                              "--disable-extensions",
                                              "--no-first-run",
                                              "--no-default-browser-check",
                                              "--no-pdf-header-footer",
                                              "--user-data-dir=" + (folder / "profile"),
                                              "--print-to-pdf=" + pdf,
                                              FileUrl(page)};
  // An exception from Start or Wait leaves PrintPdf, and the folder is removed with it.
  const int code = Wait(Start(arguments, log));
  std::string bytes = ReadFile(pdf);
  // Chromium can exit with 0 and write no file, so both tests are needed; "%PDF-" is how every PDF
  // file begins. A nonzero code wins the reason, as in "exit code 139"; the log line is escaped by
  // Printable and cut at twice kShownTextBytes.
  if (code != 0 || !bytes.starts_with("%PDF-")) {
    std::string reason = code != 0 ? "exit code " + std::to_string(code) : "no PDF";
    const std::string last = LastLine(ReadFile(log));
    throw ProgramError("report: Chromium could not print the report (" + reason + ")" +
                       (last.empty() ? "" : ": " + Printable(last, kShownTextBytes * 2)));
  }
  return bytes;
}

}  // namespace ddhost
