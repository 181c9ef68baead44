#include "app/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace app {

namespace {

// Tolerance for expected values, with a little room for the binary representation of decimals
// (0.101 - 0.1 is a hair above 0.001 in doubles).
constexpr double kMatchTolerance = 0.001 + 1e-9;

// Beyond this the thousandths no longer fit a long long; such values are whole numbers anyway.
constexpr double kLargestScaled = 9.0e15;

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

std::string formatNumber(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const double scaled = v * 1000.0;
  if (std::fabs(scaled) >= kLargestScaled) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // std::llround rounds halves away from zero.
  const long long thousandths = std::llround(scaled);
  if (thousandths == 0) return "0";
  const bool negative = thousandths < 0;
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(thousandths) : static_cast<unsigned long long>(thousandths);
  std::string out = negative ? "-" : "";
  out += std::to_string(magnitude / 1000);
  unsigned long long fraction = magnitude % 1000;
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    std::string frac = std::to_string(fraction);
    out += '.';
    out.append(static_cast<std::size_t>(digits) - frac.size(), '0');
    out += frac;
  }
  return out;
}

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
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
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
