// A config of the simulated outside services (`--sims FILE`).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/sim/sim_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    sdk::SimConfig::fromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const sdk::ConfigError&) {
  }
  return 0;
}
