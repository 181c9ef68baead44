#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

// The window's built-in font: 5 x 7 pixel capitals, digits and a little punctuation, enough for the
// game's labels. Lower-case letters draw as capitals; any other character draws as '?' (a space as a gap).
namespace app {

constexpr int kGlyphW = 5, kGlyphH = 7;
constexpr int kGlyphAdvance = 6;  // font pixels from one character to the next
constexpr int kLineAdvance = 9;   // font pixels from one line to the next
// A label's font size spans this many font pixels (the glyph height and the gap below it).
constexpr float kFontPixelsPerSize = 8.f;

// Rows of a glyph, top row first; in each row bit 4 is the leftmost pixel. The '?' glyph for a character
// the font lacks; all zero for a space.
using Glyph = std::array<std::uint8_t, kGlyphH>;
const Glyph& glyph(char c);
bool hasGlyph(char c);

// Lays text out in a box: lines broken at spaces to fit the box's width (a word longer than a line is cut),
// and at '\n'; each line centred, the block centred in the box, at the font size in the box's units.
// The result is a list of filled rectangles in the box's space (y up), one per run of lit pixels in a
// glyph row. The object keeps its vectors between calls, so laying out every frame does not allocate
// once they have grown.
class TextLayout {
 public:
  struct Run {
    eng::Vec2 min, max;
  };

  void layout(std::string_view text, eng::Vec2 boxMin, eng::Vec2 boxMax, float fontSize);
  const std::vector<Run>& runs() const { return runs_; }
  // The lines of the last layout, as [begin, end) byte ranges of its text.
  const std::vector<std::pair<std::size_t, std::size_t>>& lines() const { return lines_; }

 private:
  void breakLines(std::string_view text, std::size_t maxCols);

  std::vector<Run> runs_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;
};

}  // namespace app
