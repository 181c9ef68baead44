#include "app/cli.h"

#ifdef DG_HAVE_WINDOW
#include "app/window/window.h"
constexpr app::WindowRunner kWindow = &app::runWindow;
#else
constexpr app::WindowRunner kWindow = nullptr;
#endif

int main(int argc, char** argv) { return app::runCli(argc, argv, kWindow); }
