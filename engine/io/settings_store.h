#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace eng {

// The file operations the settings store uses to save. The base class does them with POSIX calls; tests
// derive from it to make one step fail (return -1 with errno set) or to stop dead in the middle of a save.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // Opens settings.json for reading; returns a descriptor, or -1 and errno.
  virtual int openRead(const std::filesystem::path& file);
  // Creates or truncates a file for writing; returns a descriptor, or -1 and errno.
  virtual int create(const std::filesystem::path& file);
  // Writes up to n bytes; returns how many were written, or -1 and errno.
  virtual std::ptrdiff_t write(int fd, const void* data, std::size_t n);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Flushes a folder's entries (a rename in it) to the disk.
  virtual int fsyncDir(const std::filesystem::path& dir);
};

// The game's persistent store of integers ("Music", "Sound", "showConsent", ...), kept in
// <dataDir>/settings.json as one JSON object.
//
// Every change is saved at once and atomically: a temp file in the same folder is written, flushed and
// renamed over settings.json, so a killed process leaves either the old or the new file. A failed save is
// logged and the value stays in memory; the game goes on. A damaged settings file is moved aside to
// settings.json.damaged-<YYYYMMDD-HHMMSS>[-N] and reported, and the store starts empty. Values that are
// not 32-bit integers are reported, not used, and written back unchanged by every save (whole-number
// floats such as 1.0 are taken as integers). A file that cannot be read for another reason than damage
// (no permission, a read error) is reported and left alone: the store runs in memory only. A folder,
// a pipe or a device in its place, or a file over 1 MB, counts as damaged. Temp
// files that killed saves of earlier runs left behind are removed at start.
class SettingsStore {
 public:
  // ops is not owned; nullptr uses the POSIX operations.
  SettingsStore(std::filesystem::path dataDir, Log& log, FileOps* ops = nullptr);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int getInt(std::string_view key, int def) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;

  const std::filesystem::path& file() const { return file_; }
  // False when nothing is written to disk: the data folder could not be made, or a damaged file could
  // not be moved aside (it is never overwritten).
  bool persistent() const { return persistent_; }

 private:
  void load();
  void moveAside(std::string_view why);
  void removeStaleTemps();
  bool save();

  std::filesystem::path dir_;
  std::filesystem::path file_;
  Log& log_;
  FileOps* ops_;
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, nlohmann::json, std::less<>> foreign_;  // stored values that are not integers
  bool persistent_ = true;
  bool dirty_ = false;  // the file is behind memory (the last save failed)
};

}  // namespace eng
