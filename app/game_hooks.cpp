#include "app/replay.h"

namespace app {

ReplayHooks gameReplayHooks(Session& s) {
  (void)s;
  return {};
}

}  // namespace app
