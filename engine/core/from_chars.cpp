#include "engine/core/from_chars.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace eng::detail {

namespace {

bool startsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word)
    if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double toValue(const std::string& s, double) { return std::strtod(s.c_str(), nullptr); }
float toValue(const std::string& s, float) { return std::strtof(s.c_str(), nullptr); }

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (startsWithNoCase(p, last, "inf")) {
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p + (startsWithNoCase(p, last, "infinity") ? 8 : 3), std::errc()};
  }
  if (startsWithNoCase(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  const char* digitsFrom = p;
  bool anyDigit = false, nonZero = false;
  auto digits = [&] {
    for (; p != last && isDigit(*p); ++p) {
      anyDigit = true;
      nonZero |= *p != '0';
    }
  };
  digits();
  if (p != last && *p == '.') {
    ++p;
    digits();
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q)) {
      while (q != last && isDigit(*q)) ++q;
      p = q;
    }
  }
  // The C reader gets a copy that ends where the grammar above ends, so it never reads further.
  const T v = toValue(std::string(digitsFrom, p), T{});
  if (std::isinf(v) || (v == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = negative ? -v : v;
  return {p, std::errc()};
}

}  // namespace

std::from_chars_result readFloating(const char* first, const char* last, double& value) {
  return read(first, last, value);
}
std::from_chars_result readFloating(const char* first, const char* last, float& value) {
  return read(first, last, value);
}

}  // namespace eng::detail
