// settings.json as the game finds it at start: read, kept or set aside, then one value saved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/settings_store.h"

namespace {
const std::filesystem::path& folder() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dg-fuzz-settings-" + std::to_string(::getpid()));
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(folder(), ec);
  std::filesystem::create_directories(folder());
  std::ofstream(folder() / "settings.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  eng::Log log;
  log.setQuiet(true);
  int saved = 0;
  bool persistent = false;
  {
    eng::SettingsStore store(folder(), log);
    saved = store.getInt("Music", 0) == 1 ? 0 : 1;
    store.setInt("Music", saved);
    persistent = store.persistent();
  }
  eng::SettingsStore again(folder(), log);  // what the save wrote reads back
  if (persistent && again.getInt("Music", -1) != saved) __builtin_trap();
  return 0;
}
