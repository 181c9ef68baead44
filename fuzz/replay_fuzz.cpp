// A replay script, read line by line as `doctor-game replay` reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::ParseResult r = app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!r.ok() && !r.commands.empty()) __builtin_trap();  // a bad line leaves no commands
  return 0;
}
