#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Log;

// A sound by name: its resource path under the sounds folder ("button", "Sfx/heart-beat") and how long
// it plays, in seconds. A front end with real sound finds its file from the name
// (<assets>/sounds/<name>.wav); the silent mixer only needs the length.
struct AudioClip {
  std::string name;
  float length = 0;
  bool known = false;  // listed in the clip table
};

// The clips a world can play, read once from <assets>/sounds/clips.json:
//   {"clips": {"button": 0.3, "Sfx/heart-beat": 1.25, ...}}
// The table is outside input and is checked strictly: bad JSON, a wrong type, a negative length or an
// unknown key is an error line naming the file and the key, and the game goes on with the valid entries.
// A name missing from the table (or every name, when there is no table) is reported once and plays as
// silence of length 0: it is over as soon as it starts.
class AudioLibrary {
 public:
  explicit AudioLibrary(Log& log) : log_(log) {}
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  // Reads the table from `file`, once: later calls are ignored, so clips keep their addresses.
  // A missing file leaves the library empty without a line (each name asked for is reported instead).
  void load(const std::filesystem::path& file);
  // Marks the library as read without a table (no assets folder).
  void loadNothing() { loaded_ = true; }
  bool loaded() const { return loaded_; }
  bool tableFound() const { return tableFound_; }
  const std::filesystem::path& file() const { return file_; }

  // The clip of that name. The reference stays valid for the life of the library.
  const AudioClip& clip(std::string_view name);
  // A clip listed in the table, or nullptr.
  const AudioClip* find(std::string_view name) const;
  std::size_t knownCount() const;

 private:
  Log& log_;
  std::filesystem::path file_ = "sounds/clips.json";
  bool loaded_ = false;
  bool tableFound_ = false;
  // Node-based, so that clips keep their addresses as unknown names are added.
  std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace eng
