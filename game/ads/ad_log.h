#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace eng {
class Log;
}

namespace game::ads_detail {

// The log of the running game as the ad code's class-wide parts reach it: through whichever ad
// component is registered at the moment. Null when none is (the line is then dropped).
eng::Log* adLog();
void adDebug(std::string_view text);

// Runs a call into an outside service (any of them may throw). One that throws is logged and gives false:
// the caller then goes on as after a failed call of that kind, so that no flag or subscription is left
// half set.
template <class F>
bool serviceCall(std::string_view what, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    adDebug(std::string(what) + " threw: " + e.what());
    return false;
  }
}

// Booleans as the ad log lines print them.
inline const char* trueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace game::ads_detail
