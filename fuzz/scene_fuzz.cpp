// A scene file: parsed as the loader reads it, then built into a scratch world that knows every
// component kind of the game, without waking anything (as `doctor-game check` builds it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/input_file.h"
#include "engine/io/scene_loader.h"
#include "game/register.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc;
  std::string error;
  if (!eng::parseJson(text, "fuzz.json", doc, error)) return 0;
  eng::Log log;
  log.setQuiet(true);
  eng::World world(log);
  eng::installBuiltIns(world);
  game::registerComponents(world);
  world.setBuilding(true);
  eng::SceneLoader loader("/nonexistent", log);
  std::vector<std::string> errors;
  loader.buildFrom(world, doc, "fuzz.json", errors);
  return 0;
}
