#include "app/window/bitmap_font.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

struct Entry {
  char c;
  Glyph rows;
};

// clang-format off
constexpr Entry kFont[] = {
  {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
  {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
  {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
  {'D', {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}},
  {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
  {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
  {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
  {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
  {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
  {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
  {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
  {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
  {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
  {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
  {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
  {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
  {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
  {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
  {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
  {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
  {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
  {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
  {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
  {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
  {'Y', {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}},
  {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
  {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
  {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
  {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
  {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
  {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
  {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
  {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
  {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
  {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
  {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
  {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
  {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
  {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
  {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
  {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
  {'\'', {0b01100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
  {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
  {'+', {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}},
  {'/', {0b00000, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b00000}},
  {'%', {0b11000, 0b11001, 0b00010, 0b00100, 0b01000, 0b10011, 0b00011}},
  {'(', {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}},
  {')', {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}},
  {' ', {0, 0, 0, 0, 0, 0, 0}},
};
// clang-format on

// Index of each ASCII character's entry, or -1.
struct Index {
  std::array<signed char, 128> at{};
  constexpr Index() {
    at.fill(-1);
    for (std::size_t i = 0; i < std::size(kFont); ++i) at[static_cast<unsigned char>(kFont[i].c)] =
        static_cast<signed char>(i);
  }
};
constexpr Index kIndex;

int entryOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const auto u = static_cast<unsigned char>(c);
  return u < 128 ? kIndex.at[u] : -1;
}

}  // namespace

bool hasGlyph(char c) { return entryOf(c) >= 0; }

const Glyph& glyph(char c) {
  static const int unknown = entryOf('?');
  const int i = entryOf(c);
  return kFont[i >= 0 ? i : unknown].rows;
}

void TextLayout::breakLines(std::string_view text, std::size_t maxCols) {
  lines_.clear();
  const std::size_t n = text.size();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t found = text.find('\n', pos);
    const std::size_t paraEnd = found == std::string_view::npos ? n : found;
    std::size_t start = pos;
    for (;;) {
      if (paraEnd - start <= maxCols) {
        lines_.emplace_back(start, paraEnd);
        break;
      }
      const std::size_t cut = start + maxCols;
      const std::size_t space = text.rfind(' ', cut);
      std::size_t next;
      if (space != std::string_view::npos && space > start) {
        lines_.emplace_back(start, space);
        next = space + 1;
      } else {
        lines_.emplace_back(start, cut);
        next = cut;
      }
      while (next < paraEnd && text[next] == ' ') ++next;
      if (next >= paraEnd) break;
      start = next;
    }
    if (paraEnd == n) break;
    pos = paraEnd + 1;
  }
  for (auto& [b, e] : lines_)
    while (e > b && text[e - 1] == ' ') --e;
}

void TextLayout::layout(std::string_view text, eng::Vec2 boxMin, eng::Vec2 boxMax, float fontSize) {
  runs_.clear();
  lines_.clear();
  const float px = fontSize / kFontPixelsPerSize;
  const float boxW = boxMax.x - boxMin.x;
  if (!(px > 0) || !(boxW > 0) || text.empty()) return;
  const auto fit = std::floor((boxW / px + 1) / static_cast<float>(kGlyphAdvance));
  breakLines(text, fit >= 1 ? static_cast<std::size_t>(fit) : 1);

  const eng::Vec2 centre = (boxMin + boxMax) * 0.5f;
  const auto lineCount = static_cast<float>(lines_.size());
  const float blockH = (lineCount * kLineAdvance - (kLineAdvance - kGlyphH)) * px;
  float top = centre.y + blockH * 0.5f;
  for (auto [b, e] : lines_) {
    const auto cols = static_cast<float>(e - b);
    const float x0 = centre.x - (cols * kGlyphAdvance - (kGlyphAdvance - kGlyphW)) * px * 0.5f;
    for (std::size_t j = b; j < e; ++j) {
      const Glyph& g = glyph(text[j]);
      const float gx = x0 + static_cast<float>((j - b) * kGlyphAdvance) * px;
      for (int r = 0; r < kGlyphH; ++r) {
        const unsigned bits = g[static_cast<std::size_t>(r)];
        const float y1 = top - static_cast<float>(r) * px, y0 = y1 - px;
        int c = 0;
        while (c < kGlyphW) {
          if (!(bits & (1u << (kGlyphW - 1 - c)))) {
            ++c;
            continue;
          }
          const int c0 = c;
          while (c < kGlyphW && (bits & (1u << (kGlyphW - 1 - c)))) ++c;
          runs_.push_back({{gx + static_cast<float>(c0) * px, y0}, {gx + static_cast<float>(c) * px, y1}});
        }
      }
    }
    top -= kLineAdvance * px;
  }
}

}  // namespace app
