#include "app/window/sdl_draw.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/audio/particles.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/text.h"

namespace app {

namespace {

// What the canvas shows where no image covers it.
constexpr eng::Color kCanvasBackground{0.16f, 0.20f, 0.27f, 1};
constexpr eng::Color kDotColor{1.f, 0.93f, 0.55f, 1};
constexpr float kDotSize = 9.f;     // canvas units
constexpr float kDotReach = 120.f;  // how far the dots fly over a burst's life

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
float length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(eng::Vec2 a, eng::Vec2 b) { return a.x * b.x + a.y * b.y; }

// 64-bit FNV-1a, fed piece by piece.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  void f(float v) { bytes(&v, sizeof v); }
};

}  // namespace

Drawer::Drawer(SDL_Renderer* renderer, eng::Log* log)
    : renderer_(renderer), log_(log), pictures_(renderer), labels_(renderer) {}

std::array<eng::Vec2, 4> Drawer::toRender(const std::array<eng::Vec2, 4>& canvas) const {
  std::array<eng::Vec2, 4> out;
  for (std::size_t i = 0; i < 4; ++i) out[i] = canvasToRender(*screen_, canvas[i]);
  return out;
}

// The digest sees what the pixels would show: corners to a quarter of a pixel, colours, fill and sizes to
// the 8 bits a pixel holds, so a tween creeping by less than that does not count as a change.
void Drawer::hash(const Item& item) {
  Digest d;
  const auto k = static_cast<std::uint8_t>(item.kind);
  d.bytes(&k, 1);
  auto quarter = [&](float v) {
    const auto q = static_cast<std::int32_t>(std::lround(v * 4));
    d.bytes(&q, sizeof q);
  };
  for (const auto& p : item.at) {
    quarter(p.x);
    quarter(p.y);
  }
  for (float v : {item.color.r, item.color.g, item.color.b, item.color.a, item.fill}) {
    const std::uint8_t b = byte(v);
    d.bytes(&b, 1);
  }
  quarter(item.fontPx);
  d.bytes(&item.sprite, sizeof item.sprite);
  if (item.text) d.bytes(item.text->data(), item.text->size());
  itemHashes_.push_back(d.h);
  Digest all{digest_};
  all.bytes(&d.h, sizeof d.h);
  digest_ = all.h;
}

// The pixels an item may touch: its corners' upright rectangle and a margin for the snapping of copies
// and the edges of the label's letters and outline.
SDL_Rect Drawer::reach(const Item& item) const {
  float x0 = item.at[0].x, x1 = x0, y0 = item.at[0].y, y1 = y0;
  for (const auto& p : item.at) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float m = 3 + (item.kind == Kind::Label ? item.fontPx : 0.f);
  if (!(x0 - m > -1e6f && x1 + m < 1e6f && y0 - m > -1e6f && y1 + m < 1e6f)) return {-1000000, -1000000, 2000000, 2000000};
  const int l = static_cast<int>(std::floor(x0 - m)), t = static_cast<int>(std::floor(y0 - m));
  return {l, t, static_cast<int>(std::ceil(x1 + m)) - l, static_cast<int>(std::ceil(y1 + m)) - t};
}

bool Drawer::changedAreas(std::vector<SDL_Rect>& out) const {
  out.clear();
  if (!screen_ || shownReach_.empty() || !(lastScreen_.width == shownScreen_.width && lastScreen_.height == shownScreen_.height))
    return false;
  // The lists side by side: items alike in both are passed over, one that only one of them has (or that
  // changed) marks its place in the frame it is in; the rest of the picture is as it was.
  std::vector<SDL_Rect> marks;
  std::size_t i = 0, j = 0;
  const std::size_t n = shownHashes_.size(), m = itemHashes_.size();
  while (i < n || j < m) {
    if (i < n && j < m && shownHashes_[i] == itemHashes_[j]) {
      ++i, ++j;
    } else if (i + 1 < n && j < m && shownHashes_[i + 1] == itemHashes_[j]) {
      marks.push_back(shownReach_[i++]);  // gone
    } else if (i < n && j + 1 < m && shownHashes_[i] == itemHashes_[j + 1]) {
      marks.push_back(reach(items_[j++]));  // new
    } else {
      if (i < n) marks.push_back(shownReach_[i++]);
      if (j < m) marks.push_back(reach(items_[j++]));
    }
  }
  // Marks that touch or nearly touch become one area.
  const SDL_Rect whole{0, 0, static_cast<int>(lastScreen_.width), static_cast<int>(lastScreen_.height)};
  for (SDL_Rect r : marks) {
    if (!SDL_IntersectRect(&r, &whole, &r)) continue;
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t k = 0; k < out.size(); ++k) {
        const SDL_Rect near{out[k].x - 8, out[k].y - 8, out[k].w + 16, out[k].h + 16};
        if (!SDL_HasIntersection(&near, &r)) continue;
        SDL_UnionRect(&out[k], &r, &r);
        out.erase(out.begin() + static_cast<long>(k));
        merged = true;
        break;
      }
    }
    out.push_back(r);
  }
  long area = 0;
  for (const SDL_Rect& r : out) area += static_cast<long>(r.w) * r.h;
  return area * 2 < static_cast<long>(whole.w) * whole.h;  // past half the screen a whole frame is as cheap
}

void Drawer::flat(const std::array<eng::Vec2, 4>& canvas, eng::Color c) {
  Item item;
  item.at = toRender(canvas);
  item.color = c;
  items_.push_back(item);
  hash(item);
}

std::uint64_t Drawer::collect(eng::World& world, const eng::Screen& screen) {
  lastScreen_ = screen;
  screen_ = &lastScreen_;
  if (!log_) log_ = &world.log();
  items_.clear();
  itemHashes_.clear();
  digest_ = Digest{}.h;
  Digest d{digest_};
  d.f(screen.width);
  d.f(screen.height);
  digest_ = d.h;

  const eng::Vec2 visible = screen.visibleCanvas();
  const float hw = visible.x / 2, hh = visible.y / 2;
  flat({eng::Vec2{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, kCanvasBackground);
  for (auto& o : world.sceneRoots()) collectTree(*o);
  for (auto& o : world.keptRoots()) collectTree(*o);
  return digest_;
}

void Drawer::collectTree(eng::Object& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  collectObject(o);
  for (const auto& child : o.children()) collectTree(*child);
}

void Drawer::collectObject(eng::Object& o) {
  if (auto* img = o.get<eng::Image>(); img && img->enabled() && img->alpha() > 0 && img->fill() > 0) {
    const auto w = eng::worldCorners(o);
    Item item;
    item.at = toRender({w[0].xy(), w[1].xy(), w[2].xy(), w[3].xy()});
    item.color = img->color();
    item.fill = img->fill();
    if (const eng::Sprite* s = img->loadedSprite()) {
      item.kind = Kind::Picture;
      item.sprite = s;
    } else if (item.fill < 1) {
      item.at = filledQuad(item.at, item.fill, fillDirection(length(item.at[1] - item.at[0]), length(item.at[0] - item.at[3])));
    }
    items_.push_back(item);
    hash(item);
  }
  if (auto* t = o.get<eng::Text>(); t && t->enabled() && !t->text().empty() && t->color().a > 0) {
    const eng::LocalRect box = eng::localRect(o);
    if (labels_.hasFont()) {
      Item item;
      item.kind = Kind::Label;
      item.at = toRender({o.localToWorld({box.min.x, box.min.y, 0}).xy(), o.localToWorld({box.max.x, box.min.y, 0}).xy(),
                          o.localToWorld({box.max.x, box.max.y, 0}).xy(), o.localToWorld({box.min.x, box.max.y, 0}).xy()});
      const float unitPx = length(o.localToWorld({0, 1, 0}).xy() - o.localToWorld({0, 0, 0}).xy()) * screen_->scale();
      item.color = t->color();
      item.text = &t->text();
      item.fontPx = t->fontSize() * unitPx;
      items_.push_back(item);
      hash(item);
    } else {
      std::string cut;
      pixelFont_.layout(drawnLabel(t->text(), cut), box.min, box.max, t->fontSize());
      for (const auto& run : pixelFont_.runs())
        flat({o.localToWorld({run.min.x, run.min.y, 0}).xy(), o.localToWorld({run.max.x, run.min.y, 0}).xy(),
              o.localToWorld({run.max.x, run.max.y, 0}).xy(), o.localToWorld({run.min.x, run.max.y, 0}).xy()},
             t->color());
    }
  }
  if (auto* p = o.get<eng::Particles>(); p && p->enabled()) {
    for (const auto& b : p->bursts()) {
      const float life = p->progress(b);
      if (life >= 1 || b.count <= 0) continue;
      eng::Color c = kDotColor;
      c.a = 1 - life;
      const float half = kDotSize * (1 - 0.5f * life) / 2;
      for (int i = 0; i < b.count; ++i) {
        // Evenly round the burst, each dot at its own speed so the ring does not look stamped.
        const float angle = static_cast<float>(i) * 360.f / static_cast<float>(b.count) + 17.f;
        const float reach = kDotReach * life * (0.6f + 0.4f * static_cast<float>((i * 7) % 5) / 4.f);
        const eng::Vec2 at = b.position.xy() + eng::rotate({reach, 0}, angle);
        flat({eng::Vec2{at.x - half, at.y - half}, {at.x + half, at.y - half}, {at.x + half, at.y + half},
              {at.x - half, at.y + half}},
             c);
      }
    }
  }
}

// A picture drawn at one size frame after frame is rasterised at exactly that size, so that drawing it is
// a plain copy of its pixels; one that changes size (a tween) at the nearest raster step above, so that it
// is not rasterised anew every frame.
PictureCache::Want Drawer::pictureSize(const Item& item) {
  const float w = length(item.at[1] - item.at[0]), h = length(item.at[0] - item.at[3]);
  const int ew = std::max(1, static_cast<int>(std::lround(w))), eh = std::max(1, static_cast<int>(std::lround(h)));
  sizesNow_.push_back({item.sprite, ew, eh});
  bool seen = false, same = false;
  for (const auto& p : sizesBefore_) {
    if (p.sprite != item.sprite) continue;
    seen = true;
    same = same || (p.w == ew && p.h == eh);
  }
  if (!seen || same) return {item.sprite, ew, eh};
  return {item.sprite, rasterSize(w), rasterSize(h)};
}

int Drawer::labelSize(const Item& item) {
  const int exact = static_cast<int>(std::lround(item.fontPx));
  labelsNow_.push_back({item.text, exact});
  for (const auto& [text, px] : labelsBefore_)
    if (text == item.text && px != exact) return rasterSize(item.fontPx);
  return exact;
}

std::vector<std::array<float, 4>> Drawer::quadRects() const {
  std::vector<std::array<float, 4>> out;
  out.reserve(items_.size());
  for (const Item& i : items_) {
    const float w = length(i.at[1] - i.at[0]), h = length(i.at[0] - i.at[3]);
    const eng::Vec2 c = (i.at[0] + i.at[2]) * 0.5f;
    out.push_back({c.x - w / 2, c.y - h / 2, w, h});
  }
  return out;
}

std::vector<Drawer::QuadSource> Drawer::quadSources() const {
  std::vector<QuadSource> out;
  const auto rects = quadRects();
  for (std::size_t k = 0; k < items_.size(); ++k) {
    const Item& i = items_[k];
    QuadSource q;
    q.rect = rects[k];
    q.color = {byte(i.color.r), byte(i.color.g), byte(i.color.b), byte(i.color.a)};
    const eng::Vec2 down = i.at[0] - i.at[3];
    q.angle = static_cast<float>(std::atan2(-down.x, down.y) * 180.0 / 3.14159265358979323846);
    if (i.kind == Kind::Picture && i.sprite && !i.sprite->placeholder) {
      q.file = i.sprite->file.string();
      q.w = std::max(1, static_cast<int>(std::lround(rects[k][2])));
      q.h = std::max(1, static_cast<int>(std::lround(rects[k][3])));
    } else if (i.kind == Kind::Label && i.text) {
      q.text = *i.text;
      q.fontPx = static_cast<int>(std::lround(i.fontPx));
    }
    out.push_back(std::move(q));
  }
  return out;
}

void Drawer::render() {
  placeholders_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!screen_) return;
  drawItems(nullptr);
}

void Drawer::renderAreas(const std::vector<SDL_Rect>& areas) {
  placeholders_.clear();
  if (!screen_) return;
  drawItems(&areas);
}

void Drawer::drawItems(const std::vector<SDL_Rect>* areas) {
  // What the window shows: no picture is rasterised, nor drawn, beyond it.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  clip_ = {0, 0, static_cast<float>(outW), static_cast<float>(outH)};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  pictures_.setLimit(outW, outH);
  wants_.clear();
  for (const Item& item : items_)
    if (item.kind == Kind::Picture)
      wants_.push_back(pictureSize(item));
  pictures_.prepare(wants_, log_);
  const std::size_t passes = areas ? areas->size() : 1;
  for (std::size_t a = 0; a < passes; ++a) {
    if (areas) {
      // Only this area is drawn afresh: cleared, then every item over it, cut to it.
      const SDL_Rect& r = (*areas)[a];
      SDL_RenderSetClipRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    std::size_t picture = 0;
    for (const Item& item : items_) {
      const SDL_Rect itemReach = areas ? reach(item) : SDL_Rect{};
      const bool skip = areas && !SDL_HasIntersection(&(*areas)[a], &itemReach);  // not over this area
      switch (item.kind) {
        case Kind::Flat:
          if (!skip) drawFlat(item.at, item.color);
          break;
        case Kind::Picture: {
          const PictureCache::Want& size = wants_[picture++];
          if (!skip) drawPicture(item, size);
          break;
        }
        case Kind::Label:
          if (!skip) drawLabel(item);
          break;
      }
    }
  }
  if (areas) SDL_RenderSetClipRect(renderer_, nullptr);
  shownHashes_ = itemHashes_;
  shownReach_.clear();
  for (const Item& item : items_) shownReach_.push_back(reach(item));
  shownScreen_ = lastScreen_;
  pictures_.endFrame();
  labels_.endFrame();
  std::swap(sizesBefore_, sizesNow_);
  std::swap(labelsBefore_, labelsNow_);
  sizesNow_.clear();
  labelsNow_.clear();
}

void Drawer::drawFlat(const std::array<eng::Vec2, 4>& at, eng::Color c) {
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  if (at[0].y == at[1].y && at[0].x == at[3].x && at[2].x == at[1].x && at[2].y == at[3].y) {
    // Upright: a filled rectangle, much cheaper than two triangles for a renderer without a GPU.
    const float x0 = std::min(at[0].x, at[1].x), y0 = std::min(at[0].y, at[3].y);
    const SDL_FRect r{x0, y0, std::fabs(at[1].x - at[0].x), std::fabs(at[3].y - at[0].y)};
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Vertex v[4];
  for (std::size_t i = 0; i < 4; ++i) v[i] = {{at[i].x, at[i].y}, col, {0, 0}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

// A texture's part `src` (0..1 of its width and height, from its top-left) over the quad `at`. A quad that
// is a rectangle (turned or mirrored as may be) is one copy; a sheared one two textured triangles.
void Drawer::drawTexture(SDL_Texture* t, const std::array<eng::Vec2, 4>& at, const SDL_FRect& src, eng::Color c) {
  int twi = 0, thi = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &twi, &thi);
  const float tw = static_cast<float>(twi), th = static_cast<float>(thi);
  const eng::Vec2 across = at[1] - at[0], down = at[0] - at[3];
  const float w = length(across), h = length(down);
  if (w < 0.25f || h < 0.25f) return;
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  if (std::fabs(dot(across, down)) <= 1e-3f * w * h) {
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    const eng::Vec2 centre = (at[0] + at[2]) * 0.5f;
    const SDL_Rect part{static_cast<int>(std::lround(src.x * tw)), static_cast<int>(std::lround(src.y * th)),
                        std::max(1, static_cast<int>(std::lround(src.w * tw))),
                        std::max(1, static_cast<int>(std::lround(src.h * th)))};
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // Within a pixel of the texture's own size: drawn at that size on whole pixels, a copy without scaling.
    if (std::fabs(w - static_cast<float>(part.w)) <= 1 && std::fabs(h - static_cast<float>(part.h)) <= 1) {
      dst = {std::round(centre.x - static_cast<float>(part.w) / 2), std::round(centre.y - static_cast<float>(part.h) / 2),
             static_cast<float>(part.w), static_cast<float>(part.h)};
    }
    const bool mirrored = across.x * down.y - across.y * down.x < 0;
    const double angle = std::atan2(-down.x, down.y) * 180.0 / 3.14159265358979323846;
    const bool outside = dst.x < clip_.x || dst.y < clip_.y || dst.x + dst.w > clip_.x + clip_.w ||
                         dst.y + dst.h > clip_.y + clip_.h;
    if (std::fabs(angle) < 1e-4 && !mirrored && outside && clip_.w > 0) {
      // Only the part on the canvas is drawn: a renderer without a GPU would otherwise scale the picture
      // to its whole drawn size first (a sprite drawn 20000 x 20000 took seconds and gigabytes).
      const float x0 = std::max(dst.x, clip_.x), y0 = std::max(dst.y, clip_.y);
      const float x1 = std::min(dst.x + dst.w, clip_.x + clip_.w), y1 = std::min(dst.y + dst.h, clip_.y + clip_.h);
      if (x1 <= x0 || y1 <= y0) return;
      const auto u = [&](float x) { return (src.x + src.w * (x - dst.x) / dst.w); };
      const auto v = [&](float y) { return (src.y + src.h * (y - dst.y) / dst.h); };
      SDL_Vertex q[4] = {{{x0, y0}, col, {u(x0), v(y0)}},
                         {{x1, y0}, col, {u(x1), v(y0)}},
                         {{x1, y1}, col, {u(x1), v(y1)}},
                         {{x0, y1}, col, {u(x0), v(y1)}}};
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer_, t, q, 4, kQuad, 6);
    } else if (std::fabs(angle) < 1e-4 && !mirrored)
      SDL_RenderCopyF(renderer_, t, &part, &dst);
    else
      SDL_RenderCopyExF(renderer_, t, &part, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  const float u0 = src.x, u1 = src.x + src.w, v0 = src.y, v1 = src.y + src.h;
  SDL_Vertex v[4] = {{{at[0].x, at[0].y}, col, {u0, v1}},
                     {{at[1].x, at[1].y}, col, {u1, v1}},
                     {{at[2].x, at[2].y}, col, {u1, v0}},
                     {{at[3].x, at[3].y}, col, {u0, v0}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6);
}

void Drawer::drawPicture(const Item& item, const PictureCache::Want& size) {
  const float w = length(item.at[1] - item.at[0]), h = length(item.at[0] - item.at[3]);
  SDL_Texture* t = nullptr;
  if (!item.sprite->placeholder) t = pictures_.get(*item.sprite, size.w, size.h, log_);
  if (!t && pictures_.lastDeferred()) return;  // drawn by a later frame: this one has rasterised enough
  if (!t) {
    placeholders_.insert(item.sprite->path);
    const auto at = item.fill < 1 ? filledQuad(item.at, item.fill, fillDirection(w, h)) : item.at;
    drawFlat(at, modulate(placeholderColor(item.sprite->path), item.color));
    return;
  }
  if (item.fill >= 1) return drawTexture(t, item.at, {0, 0, 1, 1}, item.color);
  // Renderer pixels run downwards, so the part of the picture a fill shows is measured from its top.
  const FillDirection dir = fillDirection(w, h);
  const SDL_FRect src = dir == FillDirection::Rightwards ? SDL_FRect{0, 0, item.fill, 1}
                                                         : SDL_FRect{0, 1 - item.fill, 1, item.fill};
  drawTexture(t, filledQuad(item.at, item.fill, dir), src, item.color);
}

void Drawer::drawLabel(const Item& item) {
  const eng::Vec2 across = item.at[1] - item.at[0], down = item.at[0] - item.at[3];
  const float w = length(across), h = length(down);
  // The label is set at a size of few steps and scaled to the size asked, so a growing label is not set
  // anew every frame; its box is measured in the set size's pixels.
  const int px = labelSize(item);
  if (px < 2) return;
  const float k = item.fontPx / static_cast<float>(px);
  auto even = [](float v) { return static_cast<int>(std::lround(v / 4)) * 4; };
  std::string cut;
  const LabelCache::Label label = labels_.get(drawnLabel(*item.text, cut), px, even(w / k), even(h / k), item.color);
  if (!label.texture) return;
  const eng::Vec2 ux = w > 0 ? across * (1 / w) : eng::Vec2{1, 0};
  const eng::Vec2 uy = h > 0 ? down * (1 / h) : eng::Vec2{-ux.y, ux.x};
  const eng::Vec2 centre = (item.at[0] + item.at[2]) * 0.5f;
  const eng::Vec2 hx = ux * (static_cast<float>(label.w) * k / 2), hy = uy * (static_cast<float>(label.h) * k / 2);
  const std::array<eng::Vec2, 4> at{centre - hx + hy, centre + hx + hy, centre + hx - hy, centre - hx - hy};
  eng::Color c{1, 1, 1, item.color.a};
  drawTexture(label.texture, at, {0, 0, 1, 1}, c);
}

}  // namespace app
