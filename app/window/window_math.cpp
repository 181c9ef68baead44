#include "app/window/window_math.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace app {

eng::Vec2 windowToScreen(eng::Vec2 p, eng::Vec2 points, eng::Vec2 pixels) {
  const float sx = points.x > 0 ? pixels.x / points.x : 1.f;
  const float sy = points.y > 0 ? pixels.y / points.y : 1.f;
  return {p.x * sx, pixels.y - p.y * sy};
}

eng::Vec2 touchToScreen(eng::Vec2 n, eng::Vec2 pixels) { return {n.x * pixels.x, pixels.y - n.y * pixels.y}; }

eng::Vec2 canvasToRender(const eng::Screen& screen, eng::Vec2 canvas) {
  const eng::Vec2 s = screen.canvasToScreen(canvas);
  return {s.x, screen.height - s.y};
}

PixelRect canvasRenderRect(const eng::Screen& screen) {
  const eng::Vec2 lo = screen.canvasMin(), hi = screen.canvasMax();
  // Rounded outwards by less than a pixel's share, so that a canvas filling the window has no bar.
  const int x0 = static_cast<int>(std::lround(lo.x)), x1 = static_cast<int>(std::lround(hi.x));
  const int top = static_cast<int>(std::lround(screen.height - hi.y));
  const int bottom = static_cast<int>(std::lround(screen.height - lo.y));
  return {x0, top, x1 - x0, bottom - top};
}

FillDirection fillDirection(float width, float height) {
  return width > height ? FillDirection::Rightwards : FillDirection::Upwards;
}

std::array<eng::Vec2, 4> filledQuad(const std::array<eng::Vec2, 4>& c, float fill, FillDirection direction) {
  const float f = std::clamp(fill, 0.f, 1.f);
  const eng::Vec2 bl = c[0], br = c[1], tr = c[2], tl = c[3];
  if (direction == FillDirection::Rightwards) return {bl, bl + (br - bl) * f, tl + (tr - tl) * f, tl};
  return {bl, br, br + (tr - br) * f, bl + (tl - bl) * f};
}

int rasterSize(float pixels) {
  if (!(pixels > 1)) return 1;
  if (pixels > 16384) pixels = 16384;
  const int whole = static_cast<int>(std::ceil(pixels - 1e-3f));
  if (whole <= 32) return whole;
  // Sixteen steps per doubling: the step is a sixteenth of the power of two at or below the size.
  int octave = 32;
  while (octave * 2 <= whole) octave *= 2;
  const int step = octave / 16;
  return (whole + step - 1) / step * step;
}

eng::Color outlineColor(eng::Color t) {
  const float luma = 0.299f * t.r + 0.587f * t.g + 0.114f * t.b;
  if (luma > 0.55f) return {0.12f, 0.10f, 0.18f, t.a};
  return {1, 1, 1, t.a};
}

std::uint32_t stableHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : s) {
    h ^= ch;
    h *= 16777619u;
  }
  return h;
}

eng::Color placeholderColor(std::string_view path) {
  // A hue from the hash, at a saturation and brightness that keep text and outlines readable over it.
  const std::uint32_t h = stableHash(path);
  const float hue = static_cast<float>(h % 360u) / 60.f;  // 0..6
  const float sat = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.f;
  const float val = 0.70f + static_cast<float>((h >> 17) % 25u) / 100.f;
  const float c = val * sat;
  const float x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1));
  const float m = val - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

eng::Color modulate(eng::Color a, eng::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

char keyLetter(std::int32_t k) {
  if (k >= 'a' && k <= 'z') return static_cast<char>(k - 'a' + 'A');
  if (k >= '0' && k <= '9') return static_cast<char>(k);
  return 0;
}

std::string screenshotName(std::string_view scene, std::uint64_t frame) {
  std::string out;
  for (char ch : scene) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    ch == '-' || ch == '_';
    out += ok ? ch : '_';
  }
  if (out.empty()) out = "scene";
  char num[32];
  std::snprintf(num, sizeof num, "-f%06llu.png", static_cast<unsigned long long>(frame));
  return out + num;
}

namespace {

bool nameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// The root element's attributes without its width, height and preserveAspectRatio (a quoted value each).
// Written out by hand: the regular-expression library would make the browser page's code a good deal larger.
std::string withoutSizing(const std::string& tag) {
  std::string out;
  out.reserve(tag.size());
  for (std::size_t i = 0; i < tag.size();) {
    if (std::isspace(static_cast<unsigned char>(tag[i]))) {
      std::size_t n = i + 1;
      while (n < tag.size() && nameChar(tag[n])) ++n;
      const std::string_view name(tag.data() + i + 1, n - i - 1);
      std::size_t at = n;
      while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
      if ((name == "width" || name == "height" || name == "preserveAspectRatio") && at < tag.size() && tag[at] == '=') {
        ++at;
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        const std::size_t end = at < tag.size() && (tag[at] == '"' || tag[at] == '\'') ? tag.find(tag[at], at + 1)
                                                                                     : std::string::npos;
        if (end != std::string::npos) {
          i = end + 1;
          continue;
        }
      }
    }
    out += tag[i++];
  }
  return out;
}

}  // namespace

std::string svgStretchedTo(const std::string& svg, int w, int h) {
  const std::size_t open = svg.find("<svg");
  const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return svg;
  std::string tag = svg.substr(open + 4, close - open - 4);
  if (tag.find("viewBox") == std::string::npos) return svg;
  tag = withoutSizing(tag);
  return svg.substr(0, open) + "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" preserveAspectRatio=\"none\"" + tag + svg.substr(close);
}

std::string_view drawnLabel(std::string_view text, std::string& cut) {
  if (text.size() <= kMaxLabelBytes) return text;
  std::size_t end = kMaxLabelBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a letter
  if (const std::size_t space = text.rfind(' ', end); space != std::string_view::npos && space + 40 > end)
    end = space;
  cut.assign(text.substr(0, end));
  cut += "\xE2\x80\xA6";  // …
  return cut;
}

RasterLimit limitRaster(int w, int h, int maxW, int maxH) {
  return {maxW > 0 ? std::min(w, maxW) : w, maxH > 0 ? std::min(h, maxH) : h};
}

}  // namespace app
