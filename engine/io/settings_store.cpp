#include "engine/io/settings_store.h"

#include <fcntl.h>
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

#include "engine/io/input_file.h"

namespace eng {

namespace fs = std::filesystem;

// ---- POSIX file operations -------------------------------------------------------------------------

int FileOps::openRead(const fs::path& file) { return openForReading(file); }

int FileOps::create(const fs::path& file) { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }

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

void SettingsStore::setInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !dirty_) return;
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
    if (const auto f = foreign_.find(key); f != foreign_.end()) foreign_.erase(f);
  }
  else
    it->second = value;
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

  for (auto& [key, value] : doc.items()) {
    if (const auto n = asInt(value)) {
      values_[key] = *n;
    } else {
      log_.error("settings: ignoring \"" + excerpt(key) + "\" in " + file_.string() + ": not an integer but " +
                 describe(value) + " (kept in the file as it is)");
      foreign_[key] = std::move(value);
    }
  }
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

// Writes all values to a temp file next to settings.json, flushes it and renames it into place.
bool SettingsStore::save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : foreign_) doc[key] = value;
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  fs::path temp = file_;
  temp += ".tmp-" + std::to_string(::getpid());

  // Reports a failed step; the temp file, if any, goes so that only settings.json is ever left.
  const auto fail = [&](std::string_view step, const fs::path& path, int err, int openFd) {
    if (openFd >= 0) ops_->close(openFd);
    std::error_code ec;
    fs::remove(temp, ec);
    log_.error("settings: cannot " + std::string(step) + " " + path.string() + ": " + errorText(err) +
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
    log_.error("settings: cannot fsync the folder " + dir_.string() + ": " + errorText(err));
    return false;
  }
  return true;
}

}  // namespace eng
