#include "app/window/sdl_labels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/window/window_math.h"

namespace app {

namespace {

// Where Debian puts the fonts the game uses (fonts-comic-neue, fonts-dejavu-core), best first.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr std::size_t kMaxLabels = 400;
constexpr std::size_t kMaxFontSizes = 24;
constexpr int kSmallestPx = 8;
// Where the outline's copies of the letters go: rings (in outline widths) and copies on each.
constexpr std::pair<double, int> kOutlineRings[] = {{1.0, 16}, {0.5, 8}};

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color sdlColor(eng::Color c) { return {byte(c.r), byte(c.g), byte(c.b), 255}; }

}  // namespace

LabelCache::LabelCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) return;  // counted: each cache has its own start and end
  ttfUp_ = true;
  if (const char* own = SDL_getenv("DG_FONT"); own && std::filesystem::is_regular_file(own)) {
    fontFile_ = own;
    return;
  }
  for (const char* f : kFontFiles) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) {
      fontFile_ = f;
      break;
    }
  }
}

LabelCache::~LabelCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.label.texture);
  for (auto& [px, f] : fonts_) TTF_CloseFont(f.fill);
  if (ttfUp_) TTF_Quit();
}

LabelCache::Fonts* LabelCache::fonts(int px) {
  if (auto it = fonts_.find(px); it != fonts_.end()) return &it->second;
  if (fonts_.size() >= kMaxFontSizes) {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f.fill);
    fonts_.clear();
  }
  Fonts f;
  f.fill = TTF_OpenFont(fontFile_.c_str(), px);
  if (!f.fill) return nullptr;
  f.outlinePx = std::max(1, px / 12);
  TTF_SetFontHinting(f.fill, TTF_HINTING_LIGHT);
  return &fonts_.emplace(px, f).first->second;
}

std::vector<std::string> LabelCache::breakLines(TTF_Font* font, std::string_view text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view para = text.substr(start, end - start);
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
      while (i < para.size() && para[i] == ' ') ++i;
      if (i >= para.size()) break;
      std::size_t j = para.find(' ', i);
      if (j == std::string_view::npos) j = para.size();
      const std::string word(para.substr(i, j - i));
      std::string tryLine = line.empty() ? word : line + " " + word;
      int w = 0, h = 0;
      TTF_SizeUTF8(font, tryLine.c_str(), &w, &h);
      if (w > width && !line.empty()) {
        lines.push_back(line);
        line = word;
      } else {
        line = std::move(tryLine);
      }
      i = j;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

SDL_Surface* LabelCache::render(std::string_view text, int px, int boxW, int boxH, eng::Color color) {
  // Smaller and smaller until the lines fit the box (or the letters get too small to shrink further).
  Fonts* f = nullptr;
  std::vector<std::string> lines;
  int widest = 0;
  for (int size = px;; size = std::max(kSmallestPx, size * 9 / 10)) {
    f = fonts(size);
    if (!f) return nullptr;
    lines = breakLines(f->fill, text, std::max(1, boxW - 2 * f->outlinePx));
    widest = 0;
    for (auto& l : lines) {
      int w = 0, h = 0;
      TTF_SizeUTF8(f->fill, l.c_str(), &w, &h);
      widest = std::max(widest, w);
    }
    const int height = static_cast<int>(lines.size()) * TTF_FontLineSkip(f->fill);
    const bool fits = (boxW <= 0 || widest + 2 * f->outlinePx <= boxW) && (boxH <= 0 || height <= boxH);
    if (fits || size == kSmallestPx) break;
  }
  const int o = f->outlinePx;
  const int skip = TTF_FontLineSkip(f->fill);
  const int w = widest + 2 * o, h = static_cast<int>(lines.size()) * skip + 2 * o;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  const SDL_Color fill = sdlColor(color), edge = sdlColor(outlineColor(color));
  // The outline: the letters in the edge colour laid around their place, on a ring at the outline's
  // width and one at half of it (so that no gap opens inside a thin stroke). Far cheaper than the font
  // engine's stroker, which was most of a label's cost on a phone.
  std::vector<SDL_Point> around;
  for (const auto& [ring, steps] : kOutlineRings)
    for (int k = 0; k < steps; ++k) {
      const double a = 2 * 3.141592653589793 * k / steps;
      around.push_back({static_cast<int>(std::lround(ring * o * std::cos(a))),
                        static_cast<int>(std::lround(ring * o * std::sin(a)))});
    }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* back = TTF_RenderUTF8_Blended(f->fill, lines[i].c_str(), edge);
    SDL_Surface* front = TTF_RenderUTF8_Blended(f->fill, lines[i].c_str(), fill);
    const int y = static_cast<int>(i) * skip + o;
    if (back) {
      SDL_SetSurfaceBlendMode(back, SDL_BLENDMODE_BLEND);
      for (const SDL_Point& d : around) {
        SDL_Rect at{(w - back->w) / 2 + d.x, y + d.y, back->w, back->h};
        SDL_BlitSurface(back, nullptr, out, &at);
      }
    }
    if (front) {
      SDL_Rect at{(w - front->w) / 2, y, front->w, front->h};
      SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(front, nullptr, out, &at);
    }
    SDL_FreeSurface(back);
    SDL_FreeSurface(front);
  }
  return out;
}

LabelCache::Label LabelCache::get(std::string_view text, int px, int boxW, int boxH, eng::Color color) {
  if (!hasFont() || px <= 0) return {};
  const SDL_Color c = sdlColor(color);
  Key key{std::string(text), px, boxW, boxH,
          (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = frame_;
    return it->second.label;
  }
  Label label;
  if (SDL_Surface* s = render(text, px, boxW, boxH, color)) {
    label.texture = SDL_CreateTextureFromSurface(renderer_, s);
    label.w = s->w;
    label.h = s->h;
    SDL_FreeSurface(s);
    if (label.texture) {
      SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeLinear);
    }
  }
  entries_.emplace(std::move(key), Entry{label, frame_});
  return label;
}

void LabelCache::endFrame() {
  if (entries_.size() > kMaxLabels) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.used + 1 < frame_) {
        SDL_DestroyTexture(it->second.label.texture);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  ++frame_;
}

}  // namespace app
