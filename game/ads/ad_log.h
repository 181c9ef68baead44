#pragma once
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

// Booleans as the ad log lines print them.
inline const char* trueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace game::ads_detail
