#include "engine/io/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/io/input_file.h"

namespace eng {

namespace fs = std::filesystem;

// ---- POSIX file operations -------------------------------------------------------------------------

// The game's own files are never opened through a link: one put in their place is refused (ELOOP).
int FileOps::openRead(const fs::path& file) { return openForReading(file, false); }

int FileOps::create(const fs::path& file) {
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
}

std::ptrdiff_t FileOps::write(int fd, const void* data, std::size_t n) { return ::write(fd, data, n); }

int FileOps::fsync(int fd) { return ::fsync(fd); }

int FileOps::close(int fd) { return ::close(fd); }

int FileOps::rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()); }

int FileOps::fsyncDir(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int result = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all; their renames are as durable as they get.
  if (result != 0 && err == EINVAL) result = 0;
  errno = err;
  return result;
}

namespace {

FileOps& posixOps() {
  static FileOps ops;
  return ops;
}

std::string errorText(int err) { return std::generic_category().message(err); }

// A stored value as an integer, if it is one: a JSON integer or a whole-number float in 32-bit range.
std::optional<int> asInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
  }
  return std::nullopt;
}

// What a rejected value was, for the log: its JSON type and (shortened) text.
std::string describe(const nlohmann::json& v) {
  const std::string text = excerptJson(v);
  std::string kind = v.type_name();
  if (v.is_number() && !v.is_number_float()) kind = "integer out of range";
  return kind + " " + text;
}

// The members of a JSON object's text (one parseJson accepted), each key with its value's text exactly
// as written, in the order they come (a key given twice: the later one counts, as for the parser).
std::vector<std::pair<std::string, std::string_view>> membersOf(std::string_view t) {
  std::vector<std::pair<std::string, std::string_view>> out;
  std::size_t i = 0;
  const auto space = [&] {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
  };
  const auto skipString = [&] {
    for (++i; i < t.size() && t[i] != '"'; ++i)
      if (t[i] == '\\') ++i;
    ++i;
  };
  const auto skipValue = [&] {
    if (t[i] == '"') return skipString();
    if (t[i] == '{' || t[i] == '[') {
      int depth = 0;
      while (i < t.size()) {
        const char c = t[i];
        if (c == '"') {
          skipString();
          continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        ++i;
        if (depth == 0) return;
      }
      return;
    }
    while (i < t.size() && std::string_view(",}] \t\r\n").find(t[i]) == std::string_view::npos) ++i;
  };
  if (t.starts_with("\xEF\xBB\xBF")) i = 3;
  space();
  if (i >= t.size() || t[i] != '{') return out;
  ++i;
  for (;;) {
    space();
    if (i >= t.size() || t[i] != '"') break;
    const std::size_t keyAt = i;
    skipString();
    const nlohmann::json key = nlohmann::json::parse(t.substr(keyAt, i - keyAt), nullptr, false);
    space();
    ++i;  // ':'
    space();
    const std::size_t valueAt = i;
    if (i >= t.size()) break;
    skipValue();
    if (key.is_string()) out.emplace_back(key.get<std::string>(), t.substr(valueAt, i - valueAt));
    space();
    if (i < t.size() && t[i] == ',') ++i;
  }
  return out;
}

// A key as JSON text.
std::string keyText(const std::string& key) {
  return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The data folder locked for one save: games saving at once take turns. A lock that does not come within
// two seconds (a game stuck with it) is not waited for longer: the save goes ahead.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir) {
#ifndef __EMSCRIPTEN__  // a browser page is one game alone with its storage
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    for (int tries = 0; tries < 400; ++tries) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      ::usleep(5000);
    }
#else
    (void)dir;
#endif
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // and the lock goes with it
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

// ---- the store -------------------------------------------------------------------------------------

SettingsStore::SettingsStore(fs::path dataDir, Log& log, FileOps* ops)
    : dir_(std::move(dataDir)), file_(dir_ / "settings.json"), log_(log), ops_(ops ? ops : &posixOps()) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    log_.error("settings: cannot create the data folder " + dir_.string() + ": " + ec.message() +
               "; settings are kept in memory only");
    persistent_ = false;
    return;
  }
  load();
}

int SettingsStore::getInt(std::string_view key, int def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::setInt(std::string_view key, int value) { setInts({{key, value}}); }

void SettingsStore::setInts(std::initializer_list<std::pair<std::string_view, int>> values) {
  bool changed = false;
  for (const auto& [key, value] : values) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value && changed_.contains(key)) continue;
    changed = changed || it == values_.end() || it->second != value;
    values_[std::string(key)] = value;
    changed_[std::string(key)] = value;
    if (const auto f = foreign_.find(key); f != foreign_.end()) foreign_.erase(f);
  }
  if (!changed && !dirty_) return;
  if (persistent_) dirty_ = !save();
}

void SettingsStore::load() {
  removeStaleTemps();
  std::string text;
  const InputRead r = readOpenedFile(ops_->openRead(file_), kMaxSmallFileBytes, text);
  using S = InputRead::Status;
  if (r.status == S::Missing) return;
  // Something that is no settings file at all (a folder, a pipe, megabytes) is set aside like damage.
  if (r.status == S::TooBig || r.status == S::NotRegular) return moveAside("cannot read it: " + r.why);
  if (!r.ok()) {
    // Not damage (no permission, a read error): what the player chose may still be there, so the file
    // stays as it is and nothing is written over it.
    log_.error("settings: cannot read " + file_.string() + " (" + r.why +
               "); left it as it is and started with default settings, kept in memory only");
    persistent_ = false;
    return;
  }

  nlohmann::json doc;
  std::string error;
  if (!parseJson(text, file_.string(), doc, error)) {
    // error is "<file>: line L, column C: why"; the file is named again by moveAside.
    return moveAside(error.substr(std::min(error.size(), file_.string().size() + 2)));
  }
  if (!doc.is_object()) return moveAside(std::string("a JSON ") + doc.type_name() + ", not an object");

  for (const auto& [key, raw] : membersOf(text)) {
    const nlohmann::json& value = doc.at(key);
    if (const auto n = asInt(value)) {
      values_[key] = *n;
      foreign_.erase(key);
    } else {
      values_.erase(key);
      foreign_[key] = std::string(raw);
    }
  }
  for (const auto& [key, raw] : foreign_)
    log_.error("settings: ignoring \"" + excerpt(key) + "\" in " + file_.string() + ": not an integer but " +
               describe(doc.at(key)) + " (kept in the file as it is)");
}

bool SettingsStore::readMembers(std::map<std::string, std::string, std::less<>>& out) {
  std::string text;
  const InputRead r = readOpenedFile(ops_->openRead(file_), kMaxSmallFileBytes, text);
  if (r.status == InputRead::Status::Missing) return true;
  const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (!r.ok() || first == std::string::npos || text[first] != '{' || !isJson(text)) return false;
  for (const auto& [key, value] : membersOf(text)) out[key] = std::string(value);
  return true;
}

void SettingsStore::reportFailure(const std::string& line) {
  if (failing_) return;  // one line for a run of failures (a full disk and 3 000 music taps: one line)
  failing_ = true;
  log_.error(line + " (reported once until a save works again)");
}

// A save that was cut short (the process killed) leaves settings.json.tmp-<pid>; one whose process is gone
// is of no use to anyone.
void SettingsStore::removeStaleTemps() {
  const std::string prefix = file_.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    const long pid = std::stol(digits);
    if (pid == ::getpid()) continue;
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;  // a running game is saving
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

// Keeps a damaged settings file under a new name that says so, never over an earlier damaged copy.
void SettingsStore::moveAside(std::string_view why) {
  const std::string base = file_.string() + ".damaged-" + timeStamp();
  fs::path target;
  for (int n = 1;; ++n) {
    if (n > 1000) {
      log_.error("settings: " + file_.string() + " is damaged (" + std::string(why) +
                 ") and no free name to keep it under; settings are kept in memory only");
      persistent_ = false;
      return;
    }
    target = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() == fs::file_type::not_found) break;
  }
  if (ops_->rename(file_, target) != 0) {
    const int err = errno;
    log_.error("settings: " + file_.string() + " is damaged (" + std::string(why) + ") and cannot be moved to " +
               target.string() + ": " + errorText(err) + "; settings are kept in memory only");
    persistent_ = false;
    return;
  }
  log_.error("settings: " + file_.string() + " is damaged (" + std::string(why) + "); kept it as " +
             target.string() + " and started with empty settings");
  ops_->fsyncDir(dir_);
}

// Under the folder's lock: what the file holds now, this game's own changes over it, written compactly.
bool SettingsStore::save() {
  FolderLock lock(dir_);
  std::map<std::string, std::string, std::less<>> members = foreign_;
  for (const auto& [key, value] : values_) members[key] = std::to_string(value);
  std::map<std::string, std::string, std::less<>> now;
  if (readMembers(now))
    for (auto& [key, text] : now)
      if (!changed_.contains(key)) members[key] = std::move(text);
  for (const auto& [key, value] : changed_) members[key] = std::to_string(value);

  std::string text = "{";
  for (const auto& [key, value] : members) {
    // One line, spaced as people write it: {"Music": 0, "setConsent": 1}.
    if (text.size() > 1) text += ", ";
    text += keyText(key);
    text += ": ";
    text += value;
  }
  text += "}\n";
  if (text.size() > kMaxSmallFileBytes) {
    reportFailure("settings: saving would make " + file_.string() + " " + std::to_string(text.size()) +
                  " bytes, more than the " + std::to_string(kMaxSmallFileBytes) +
                  " a start reads; the change is kept in memory only");
    return false;
  }
  if (!write(text)) return false;
  failing_ = false;
  return true;
}

// Writes the text to a temp file next to settings.json, flushes it and renames it into place.
bool SettingsStore::write(const std::string& text) {
  fs::path temp = file_;
  temp += ".tmp-" + std::to_string(::getpid());

  // Reports a failed step; the temp file, if any, goes so that only settings.json is ever left.
  const auto fail = [&](std::string_view step, const fs::path& path, int err, int openFd) {
    if (openFd >= 0) ops_->close(openFd);
    std::error_code ec;
    fs::remove(temp, ec);
    reportFailure("settings: cannot " + std::string(step) + " " + path.string() + ": " + errorText(err) +
                  "; the change is kept in memory only");
    return false;
  };

  const int fd = ops_->create(temp);
  if (fd < 0) return fail("create", temp, errno, -1);
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const std::ptrdiff_t n = ops_->write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("write", temp, n < 0 ? errno : EIO, fd);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ops_->fsync(fd) != 0) return fail("fsync", temp, errno, fd);
  if (ops_->close(fd) != 0) return fail("close", temp, errno, -1);
  if (ops_->rename(temp, file_) != 0) return fail("rename " + temp.string() + " to", file_, errno, -1);
  if (ops_->fsyncDir(dir_) != 0) {
    // settings.json already holds the new values; only their durability is in doubt.
    const int err = errno;
    reportFailure("settings: cannot fsync the folder " + dir_.string() + ": " + errorText(err));
    return false;
  }
  return true;
}

}  // namespace eng
