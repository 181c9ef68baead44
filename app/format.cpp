#include "app/format.h"

#include "engine/core/component.h"
#include "engine/core/from_chars.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace app {

namespace {

// Tolerance for expected values, with a little room for the binary representation of decimals
// (0.101 - 0.1 is a hair above 0.001 in doubles).
constexpr double kMatchTolerance = 0.001 + 1e-9;

// Beyond this the thousandths no longer fit a long long; such values are whole numbers anyway.


std::optional<std::vector<double>> parseList(std::string_view text) {
  std::vector<double> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto v = parseNumber(part);
    if (!v) return std::nullopt;
    parts.push_back(*v);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

std::string formatNumber(double v) { return eng::describeNumber(v); }

std::string formatVec(double x, double y, double z) {
  return formatNumber(x) + "," + formatNumber(y) + "," + formatNumber(z);
}

std::string formatVec(double x, double y) { return formatNumber(x) + "," + formatNumber(y); }

std::string formatFlag(bool b) { return b ? "1" : "0"; }

std::optional<double> parseNumber(std::string_view text) {
  // from_chars takes no '+' but reads "inf" and "nan"; scripts only ever mean plain decimals.
  std::size_t first = 0;
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  else if (!text.empty() && text.front() == '-')
    first = 1;
  if (text.size() <= first || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
    return std::nullopt;
  double v = 0;
  const auto [end, ec] = eng::fromChars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool valuesMatch(std::string_view expected, std::string_view found) {
  const auto want = parseList(expected);
  const auto got = parseList(found);
  if (want && got) {
    if (want->size() != got->size()) return false;
    for (std::size_t i = 0; i < want->size(); ++i)
      if (std::fabs((*want)[i] - (*got)[i]) > kMatchTolerance) return false;
    return true;
  }
  return expected == found;
}

}  // namespace app
