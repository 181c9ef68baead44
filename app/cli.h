#pragma once

namespace app {

// doctor-game [play|check|replay FILE|autoplay] [options]; returns the exit code.
int runCli(int argc, char** argv);

}  // namespace app
