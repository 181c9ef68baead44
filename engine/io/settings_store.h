#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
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
// renamed over settings.json, so a killed process leaves either the old or the new file. Several keys set
// together (setInts: the consent answer and its shown flag) are one save, so a kill never parts them.
// A save is one compact line. Values that are not 32-bit integers are reported, not used, and written
// back by every save exactly as the file held them (whole-number floats such as 1.0 are taken as
// integers), so a file grows by a save only by what the save adds; a save that would take the file past
// the 1 MB a start reads is refused, reported, and the change kept in memory.
//
// Two games on one data folder: each save takes a lock on the folder, reads the file again and writes
// what it found there with only this game's own changes laid over it, so neither loses the other's keys.
//
// A failed save is reported once (and again only after a save has worked) and the value stays in memory;
// the game goes on. A damaged settings file is moved aside to settings.json.damaged-<YYYYMMDD-HHMMSS>[-N]
// and reported, and the store starts empty. A file that cannot be read for another reason than damage
// (no permission, a read error, a link: the game's own files are never opened through one) is reported
// and left alone: the store runs in memory only. A folder, a pipe or a device in its place, or a file
// over 1 MB, counts as damaged. Temp files that killed saves of earlier runs left behind are removed at
// start.
class SettingsStore {
 public:
  // ops is not owned; nullptr uses the POSIX operations.
  SettingsStore(std::filesystem::path dataDir, Log& log, FileOps* ops = nullptr);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int getInt(std::string_view key, int def) const;
  void setInt(std::string_view key, int value);
  // Sets every pair and saves them together: the file holds all of them or none.
  void setInts(std::initializer_list<std::pair<std::string_view, int>> values);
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
  bool write(const std::string& text);
  // The members the file holds now (read again under the lock), by key with their text as written.
  bool readMembers(std::map<std::string, std::string, std::less<>>& out);
  void reportFailure(const std::string& line);

  std::filesystem::path dir_;
  std::filesystem::path file_;
  Log& log_;
  FileOps* ops_;
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> foreign_;  // stored values that are not integers, as written
  std::map<std::string, int, std::less<>> changed_;          // what this game has set (its saves lay it over the file)
  bool persistent_ = true;
  bool dirty_ = false;    // the file is behind memory (the last save failed)
  bool failing_ = false;  // a failure was reported and no save has worked since
};

}  // namespace eng
