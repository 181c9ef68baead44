#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// How the headless runner prints numbers, vectors and flags, and how it compares a value a script
// expects with the value it finds.

// At most three decimals, rounded half away from zero, without trailing zeros or a trailing dot;
// a value that rounds to zero prints as "0", never "-0". Non-finite values print as "nan", "inf", "-inf".
std::string formatNumber(double v);
// "x,y,z" and "x,y", each part as formatNumber prints it.
std::string formatVec(double x, double y, double z);
std::string formatVec(double x, double y);
// "1" or "0".
std::string formatFlag(bool b);

// The whole text as a finite decimal number ("3", "-0.5", "+2", ".25", "1e3"); nothing else around it.
std::optional<double> parseNumber(std::string_view text);

// Numbers, and comma-separated vectors of the same length, match when each part is within 0.001;
// anything else must be the same text.
bool valuesMatch(std::string_view expected, std::string_view found);

}  // namespace app
