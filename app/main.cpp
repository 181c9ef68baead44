#include "app/cli.h"

#ifdef DG_HAVE_WINDOW
#include "app/window/window.h"
constexpr app::WindowRunner kWindow = &app::runWindow;
constexpr app::ShotTaker kShot = &app::saveShot;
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
