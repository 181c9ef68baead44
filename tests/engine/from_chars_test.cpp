#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/from_chars.h"

// The reader that stands in for floating-point std::from_chars in the browser build must read exactly
// what the standard one reads: the same value, the same end, the same error, for the same text.
namespace {

const char* const kTexts[] = {
    "0", "-0", "3", "-0.5", ".25", "5.", "00012", "1e3", "1E-5", "2.5e+2", "1.5e3x", "12abc", "1e", "1e+",
    "1e-", "0x10", "1,5", "123456789012345678901234567890", "0.1", "2.2250738585072011e-308", "1e-310",
    "1e-400", "1e400", "-1e400", "3.4028235e38", "3.5e38", "1e-46", "inf", "-INFINITY", "Infinit", "nan",
    "nan(abc)", "nan(", "-nan", ".", "-.e3", "-", "+1", " 1", "", "e5", "4294967296.000001",
};

template <class T>
void expectSameAsStd(const char* text) {
  const char* last = text + std::strlen(text);
  T mine = T(-7), theirs = T(-7);
  const auto a = eng::detail::readFloating(text, last, mine);
  const auto b = std::from_chars(text, last, theirs);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(mine)) << text;
    EXPECT_EQ(std::signbit(mine), std::signbit(theirs)) << text;
  } else {
    EXPECT_EQ(mine, theirs) << '"' << text << '"';
    EXPECT_EQ(std::signbit(mine), std::signbit(theirs)) << text;
  }
}

}  // namespace

#if defined(__cpp_lib_to_chars)
TEST(FromChars, TheStandInReaderReadsWhatTheStandardOneReads) {
  for (const char* t : kTexts) {
    expectSameAsStd<double>(t);
    expectSameAsStd<float>(t);
  }
}
#endif

TEST(FromChars, ReadsOnlyUpToTheGivenEnd) {
  const char text[] = "12.5e3";
  double v = 0;
  const auto r = eng::detail::readFloating(text, text + 4, v);  // "12.5"
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text + 4);
  EXPECT_EQ(v, 12.5);
  const auto e = eng::detail::readFloating(text, text + 5, v);  // "12.5e": the exponent is not there
  EXPECT_EQ(e.ptr, text + 4);
}
