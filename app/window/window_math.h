#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "engine/ui/screen.h"

// The window front end's arithmetic, free of SDL so that tests reach it: where things land in the window,
// the placeholder colours, the part of an image a fill shows, keys, and screenshot names.
namespace app {

// Window coordinates (origin at the top-left corner, y down, in window points) to the game's screen pixels
// (origin at the bottom-left corner, y up). The drawable may have more pixels than the window has points
// (a high-density display): `pixels` is the drawable's size, `points` the window's.
eng::Vec2 windowToScreen(eng::Vec2 windowPoint, eng::Vec2 points, eng::Vec2 pixels);
// A finger's position as the window reports it (0..1 across and down) to screen pixels.
eng::Vec2 touchToScreen(eng::Vec2 normalised, eng::Vec2 pixels);

// A canvas point to the renderer's pixel coordinates (origin at the top-left corner, y down).
eng::Vec2 canvasToRender(const eng::Screen& screen, eng::Vec2 canvas);

// A rectangle of renderer pixels (top-left corner, y down).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
// The pixels the canvas covers; the rest of the window is the black bars.
PixelRect canvasRenderRect(const eng::Screen& screen);

// Which way a partly filled image grows: a wide image (a loading bar) from its left edge, a tall one (a
// thermometer) up from its bottom edge.
enum class FillDirection { Rightwards, Upwards };
FillDirection fillDirection(float width, float height);

// The part of a rectangle (corners bottom-left, bottom-right, top-right, top-left) that a fill amount
// shows: the whole at 1, growing from the bottom edge (Upwards) or the left edge (Rightwards). Amounts
// outside 0..1 are clamped.
std::array<eng::Vec2, 4> filledQuad(const std::array<eng::Vec2, 4>& corners, float fill,
                                    FillDirection direction = FillDirection::Upwards);

// The pixel size a picture drawn `pixels` wide is rasterised at: the size rounded up to one of sixteen
// steps per doubling (at most about 4 % larger, so it is only ever scaled down a little and stays crisp),
// so that a picture growing in a tween is rasterised a few times, not every frame. At least 1.
int rasterSize(float pixels);

// What of a label is drawn: at most kMaxLabelBytes, cut at a character's start and a word's where one is
// near, with "…" after it. A text that long is no label a child reads, and laying out more would stall a
// frame (a 400 000-letter label took 20 s).
inline constexpr std::size_t kMaxLabelBytes = 300;
std::string_view drawnLabel(std::string_view text, std::string& cut);

// The size a picture is rasterised at, at most the canvas's pixels in each direction: a picture drawn
// larger shows no more than that anyway (a 20000 x 20000 sprite cost 3.1 GB). 0 x 0 stays 0 x 0.
struct RasterLimit {
  int w = 0, h = 0;
};
RasterLimit limitRaster(int w, int h, int maxW, int maxH);

// The colour of the outline that keeps a label readable over any picture: dark round light letters,
// light round dark ones, as opaque as the letters.
eng::Color outlineColor(eng::Color text);

// 32-bit FNV-1a of the bytes: the same on every run and machine.
std::uint32_t stableHash(std::string_view s);
// The colour a sprite without a picture is drawn in: opaque, mid-bright, always the same for one path.
eng::Color placeholderColor(std::string_view spritePath);
// Each channel of `base` times that of `tint` (alpha too).
eng::Color modulate(eng::Color base, eng::Color tint);

// The letter or digit a key code stands for, upper case ('S' for the s key); 0 for any other key.
// Key codes of letters and digits are their lower-case characters.
char keyLetter(std::int32_t keycode);

// "<scene>-f<frame, 6 digits>.png"; characters of the scene name that do not belong in a file name
// become '_'. An empty scene name reads "scene".
std::string screenshotName(std::string_view scene, std::uint64_t frame);

// An SVG picture asked to fill exactly w x h pixels: its root element's own size replaced by that one and
// its aspect let go, so that the rasteriser stretches the drawing rather than leaving a margin (a picture
// drawn at its exact size is then a plain copy). Left as it is when it has no view box to stretch.
std::string svgStretchedTo(const std::string& svg, int w, int h);

}  // namespace app
