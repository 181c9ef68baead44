#include "app/cli.h"

#ifdef DG_WINDOW_MODULE
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"

namespace {

// The window front end is a module beside the executable, loaded the first time the game opens a window
// or draws a picture, so that the headless commands never load SDL and the libraries it brings.
const app::WindowModule* windowModule(std::string& error) {
  static const app::WindowModule* module = nullptr;
  static std::string failed;
  if (!module && failed.empty()) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / DG_WINDOW_MODULE;
    if (void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL))
      module = static_cast<const app::WindowModule*>(dlsym(handle, "dg_window_module"));
    if (!module) {
      const char* why = dlerror();
      failed = why ? why : "cannot load " + file.string();
    }
  }
  error = failed;
  return module;
}

bool isSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Whether there may be a display to open a window on. Without a video driver named, an X or Wayland
// display, or a graphics device for the console's display, SDL would find none either (the window asks
// it for "x11,KMSDRM" then); the game says what it would say and plays headless without loading it.
bool mayHaveDisplay() {
  if (std::getenv("SDL_VIDEODRIVER") || isSet("WAYLAND_DISPLAY") || isSet("DISPLAY")) return true;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("card")) return true;
  return false;
}

int playInWindow(const app::Options& opts) {
  if (!mayHaveDisplay()) return app::runHeadlessPlay(opts, "no display (x11,KMSDRM not available)");
  std::string error;
  const app::WindowModule* window = windowModule(error);
  if (!window) return app::runHeadlessPlay(opts, ("no window front end (" + error + ")").c_str());
  return window->run(opts);
}

bool takeShot(app::Session& session, const std::string& file, std::string& error) {
  const app::WindowModule* window = windowModule(error);
  if (!window) {
    error = "this build has no window front end to draw with (" + error + ")";
    return false;
  }
  return window->shot(session, file, error);
}

}  // namespace

constexpr app::WindowRunner kWindow = &playInWindow;
constexpr app::ShotTaker kShot = &takeShot;
#else
constexpr app::WindowRunner kWindow = nullptr;
constexpr app::ShotTaker kShot = nullptr;
#endif

int main(int argc, char** argv) { return app::runCli(argc, argv, kWindow, kShot); }

#ifdef DG_LSAN_SUPPRESSIONS
// A sanitizer build ignores the leaks of the system libraries listed in the suppressions file, so that
// it exits 0 when the game itself leaks nothing, without any environment set.
extern "C" const char* __lsan_default_options() { return "suppressions=" DG_LSAN_SUPPRESSIONS; }
// Sound and graphics drivers load plug-in libraries and unload them again before exit; their leaks would
// then be reported with no library name to suppress them by. In this build nothing is unloaded.
extern "C" int dlclose(void*) { return 0; }
#endif
