#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/io/settings_store.h"
#include "engine/platform/platform.h"

namespace sdk {
class SimServices;
}

namespace app {

// What every command of doctor-game accepts.
struct Options {
  std::filesystem::path assets;   // scene files and resources; the game's own when empty
  std::filesystem::path dataDir;  // what the game writes; the user's data folder when empty
  std::filesystem::path sims;     // behaviour of the simulated outside services
  std::optional<std::string> scene;
  std::optional<int> patient, ailment;
  std::uint64_t seed = 1;
  bool quiet = false;
  bool verbose = false;  // the log's debug lines on the terminal too (they always go to game.log)
  std::optional<double> seconds;      // play: stop after this long (without a window: 10 s when unset)
  std::filesystem::path screenshots;  // play in a window: save a picture of each scene here
  std::string consent = "no";         // autoplay: the answer to the consent dialog (yes, no, decline)
  int rounds = 1;                     // autoplay of the whole game: treatments in a row
  eng::FileOps* settingsOps = nullptr;  // how the settings store writes (not owned); the POSIX calls when null
  bool dataChecked = false;  // the scene data was checked when it was packed (the page): start() skips it
  eng::Vec2 screen{1280, 720};  // the headless screen in pixels (--screen WxH); a window has its own
  std::filesystem::path shots;  // autoplay: a picture after every step, into this folder (--shots DIR)
};

std::filesystem::path defaultDataDir();
std::filesystem::path defaultAssets();

// One run of the game without a window: the world with every part installed, the settings store in the
// data dir, a recording platform, the simulated outside services, and a fixed 1/60 s step.
//
// The services behave as `--sims FILE` says, or as <assets>/sims/default.json when there is no such option
// (built-in defaults when that file is missing too); a file that cannot be used throws sdk::ConfigError
// (the message names the file and the place in it). They write services.jsonl and analytics.jsonl to the
// data dir and are handed to the game (game::Services) before the first scene loads. Their ads are shown
// over every scene by the objects of app/ad_overlay.h; the picture that asks to turn an upright device,
// over those (app/turn_picture.h).
class Session {
 public:
  explicit Session(Options opts);
  ~Session();

  // Validates the scene data (unless it was checked when packed) and loads the first scene (then, with a
  // scene option, that scene).
  // False with `errors` filled when the game cannot start.
  bool start(std::vector<std::string>& errors);
  // One frame: the services deliver what is due by the world's real time, then the world steps.
  void frame() { frame(eng::Clock::kFixedStep); }
  void frame(double realDt);
  void frames(long n) {
    for (long i = 0; i < n; ++i) frame();
  }

  // Seconds of real time until the game may change by itself (the world's rest, the services' next
  // delivery): a window sleeps that long when nothing else wakes it.
  double restFor();

  // Called before (true) and after (false) every frame; the benchmarks time and count frames so.
  void setFrameProbe(std::function<void(bool before)> probe) { probe_ = std::move(probe); }

  eng::World& world() { return *world_; }
  eng::Log& log() { return log_; }
  eng::SettingsStore& settings() { return *settings_; }
  eng::RecordingPlatform& platform() { return platform_; }
  // Puts another device in place of the recording platform (the window front end's); before start().
  void setPlatform(eng::Platform& p) { world_->setPlatform(&p); }
  eng::SceneLoader& loader() { return *loader_; }
  const Options& options() const { return opts_; }
  sdk::SimServices& services() { return *services_; }

  // The first active object of that name in hierarchy order (replay and autoplay address objects so).
  eng::Object* findActive(const std::string& name) const;
  // Canvas units (origin at the centre, y up) to pixels of the screen the game is shown on, and back.
  eng::Vec2 canvasToScreen(eng::Vec2 c) const;
  eng::Vec2 screenToCanvas(eng::Vec2 s) const;
  // Held upright (taller than wide) the game stands still under a picture of the device turning: frames
  // move no time, deliver no input and run no services until the screen is wide again.
  bool upright() const { return upright_; }
  void pointerDown(eng::Vec2 canvas);
  void pointerMove(eng::Vec2 canvas);
  void pointerUp();
  eng::Vec2 pointer() const { return pointer_; }

 private:
  Options opts_;
  eng::Log log_;
  eng::RecordingPlatform platform_;
  std::unique_ptr<eng::SettingsStore> settings_;
  std::unique_ptr<eng::SceneLoader> loader_;
  std::unique_ptr<sdk::SimServices> services_;
  std::unique_ptr<eng::World> world_;
  bool holdWhileUpright();
  void step(double realDt);

  eng::Vec2 pointer_{};
  bool upright_ = false;
  eng::Ref turnPicture_;
  std::function<void(bool)> probe_;
};

}  // namespace app
