#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace game::ads_detail {

// One debug line of the ad code on the log of the session it runs in.
void adDebug(eng::World& world, std::string_view text);

// Runs a call into an outside service (any of them may throw). One that throws is logged and gives false:
// the caller then goes on as after a failed call of that kind, so that no flag or subscription is left
// half set.
template <class F>
bool serviceCall(eng::World& world, std::string_view what, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    adDebug(world, std::string(what) + " threw: " + e.what());
    return false;
  }
}

// Booleans as the ad log lines print them.
inline const char* trueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace game::ads_detail
