#pragma once
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace eng {

// Runs one call into game code. Gameplay raises no errors by design, but an outside service may throw;
// the frame goes on and the problem is one error line naming where it happened.
template <class F>
void guarded(Log& log, const char* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log.error(std::string(where) + ": " + e.what());
  } catch (...) {
    log.error(std::string(where) + ": unknown exception");
  }
}

}  // namespace eng
