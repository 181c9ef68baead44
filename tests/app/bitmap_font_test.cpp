#include "app/window/bitmap_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using app::TextLayout;

std::vector<std::string> linesOf(const TextLayout& t, const std::string& text) {
  std::vector<std::string> out;
  for (auto [b, e] : t.lines()) out.push_back(text.substr(b, e - b));
  return out;
}

TEST(BitmapFont, LettersAndDigitsHaveTheirOwnGlyphs) {
  std::map<app::Glyph, char> owner;
  std::string chars;
  for (char c = 'A'; c <= 'Z'; ++c) chars += c;
  for (char c = '0'; c <= '9'; ++c) chars += c;
  chars += ":.,!?'-+/%()";
  for (char c : chars) {
    ASSERT_TRUE(app::hasGlyph(c)) << c;
    const app::Glyph& g = app::glyph(c);
    EXPECT_TRUE(std::any_of(g.begin(), g.end(), [](auto row) { return row != 0; })) << c << " is blank";
    for (auto row : g) EXPECT_EQ(row & ~0x1F, 0) << c << " is wider than 5 pixels";
    const auto [it, fresh] = owner.emplace(g, c);
    EXPECT_TRUE(fresh) << c << " looks the same as " << it->second;
  }
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(app::glyph(c), app::glyph(static_cast<char>(c - 'a' + 'A'))) << c;
  EXPECT_EQ(app::glyph(' '), app::Glyph{});
  for (char c : {'~', '@', '\x80', '\xC3'}) {
    EXPECT_FALSE(app::hasGlyph(c));
    EXPECT_EQ(app::glyph(c), app::glyph('?'));
  }
}

TEST(BitmapFont, LinesBreakAtSpacesToFitTheBox) {
  // Font size 8 makes one font pixel per unit: n characters need 6n - 1 units.
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"AAA BBB CCC", 41, {"AAA BBB", "CCC"}},       // 7 columns
      {"AAA BBB CCC", 40, {"AAA", "BBB", "CCC"}},    // 6 columns
      {"AAA BBB CCC", 200, {"AAA BBB CCC"}},
      {"ABCDEFGHIJ", 23, {"ABCD", "EFGH", "IJ"}},    // a word longer than the line is cut
      {"AB\nCD EF", 200, {"AB", "CD EF"}},           // a new line always breaks
      {"AB  CD", 17, {"AB", "CD"}},                  // the spaces at a break go
      {"AB\n\nCD", 200, {"AB", "", "CD"}},
      {"A", 1, {"A"}},                               // a box narrower than one character still shows it
  };
  TextLayout t;
  for (const auto& c : cases) {
    t.layout(c.text, {0, 0}, {c.width, 100}, 8);
    EXPECT_EQ(linesOf(t, c.text), c.lines) << "'" << c.text << "' in " << c.width;
  }
}

TEST(BitmapFont, TextIsCentredInItsBoxTopRowUp) {
  TextLayout t;
  // 'T': its widest run (the bar) is the top row. Font size 16: 2 units per font pixel.
  t.layout("T", {-50, -20}, {50, 20}, 16);
  ASSERT_FALSE(t.runs().empty());
  float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
  for (const auto& r : t.runs()) {
    lo = std::min(lo, r.min.y), hi = std::max(hi, r.max.y);
    left = std::min(left, r.min.x), right = std::max(right, r.max.x);
  }
  EXPECT_FLOAT_EQ(hi - lo, 14);  // 7 font pixels
  EXPECT_FLOAT_EQ(right - left, 10);
  EXPECT_FLOAT_EQ((hi + lo) / 2, 0);
  EXPECT_FLOAT_EQ((right + left) / 2, 0);
  const auto bar = std::max_element(t.runs().begin(), t.runs().end(),
                                    [](auto& a, auto& b) { return a.max.x - a.min.x < b.max.x - b.min.x; });
  EXPECT_FLOAT_EQ(bar->max.x - bar->min.x, 10);
  EXPECT_FLOAT_EQ(bar->max.y, hi) << "the bar of the T is drawn at the bottom";

  // Two lines: the first above the second, the block centred about the box's middle.
  t.layout("-\n-", {100, 100}, {200, 200}, 8);
  ASSERT_EQ(t.runs().size(), 2u);
  EXPECT_GT(t.runs()[0].min.y, t.runs()[1].max.y);
  EXPECT_FLOAT_EQ((t.runs()[0].max.y + t.runs()[1].min.y) / 2, 150);
}

TEST(BitmapFont, NothingToDrawLaysOutNothing) {
  TextLayout t;
  t.layout("ABC", {0, 0}, {100, 100}, 8);
  ASSERT_FALSE(t.runs().empty());
  t.layout("", {0, 0}, {100, 100}, 8);
  EXPECT_TRUE(t.runs().empty());
  t.layout("ABC", {0, 0}, {0, 100}, 8);  // a box without width
  EXPECT_TRUE(t.runs().empty());
  t.layout("   ", {0, 0}, {100, 100}, 8);
  EXPECT_TRUE(t.runs().empty());
}

}  // namespace
