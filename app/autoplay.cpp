#include <iostream>

#include "app/session.h"

namespace app {

int runAutoplay(const Options& opts) {
  (void)opts;
  std::cerr << "doctor-game: autoplay is not available yet\n";
  return 2;
}

}  // namespace app
