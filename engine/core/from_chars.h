#pragma once
// Number parsing as std::from_chars does it, for every standard library the game is built with. Some
// (the browser build's among them) have no floating-point std::from_chars; there eng::fromChars reads
// the same grammar itself: an optional '-', decimal digits with an optional point and exponent, "inf",
// "infinity", "nan" and "nan(chars)" in any case; no leading space, no '+', no hex. A result beyond the
// double range, or a non-zero number that rounds to zero, is result_out_of_range with `value` untouched,
// as there. Include this header instead of <charconv> and call eng::fromChars, never std::from_chars.
#include <charconv>
#include <system_error>
#include <type_traits>

namespace eng {

template <class Int>
  requires std::is_integral_v<Int>
std::from_chars_result fromChars(const char* first, const char* last, Int& value, int base = 10) {
  return std::from_chars(first, last, value, base);
}

#if defined(__cpp_lib_to_chars)
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#endif

namespace detail {
// The reader used where the standard library has none; built everywhere, so it is tested against
// std::from_chars where that exists.
std::from_chars_result readFloating(const char* first, const char* last, double& value);
std::from_chars_result readFloating(const char* first, const char* last, float& value);
}  // namespace detail

#if !defined(__cpp_lib_to_chars)
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return detail::readFloating(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return detail::readFloating(first, last, value);
}
#endif

}  // namespace eng
