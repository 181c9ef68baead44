#include "app/window/sdl_draw.h"

#include <algorithm>
#include <cmath>

#include "app/window/window_math.h"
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

}  // namespace

void Drawer::draw(eng::World& world, const eng::Screen& screen) {
  screen_ = &screen;
  vertices_.clear();
  indices_.clear();

  const float hw = eng::kCanvasWidth / 2, hh = eng::kCanvasHeight / 2;
  quad({eng::Vec2{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, kCanvasBackground);
  for (auto& o : world.sceneRoots()) drawTree(*o);
  for (auto& o : world.keptRoots()) drawTree(*o);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PixelRect r = canvasRenderRect(screen);
  const SDL_Rect clip{r.x, r.y, r.w, r.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Drawer::drawTree(eng::Object& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  drawObject(o);
  for (const auto& child : o.children()) drawTree(*child);
}

void Drawer::drawObject(eng::Object& o) {
  if (auto* img = o.get<eng::Image>(); img && img->enabled() && img->alpha() > 0 && img->fill() > 0) {
    eng::Color base{1, 1, 1, 1};
    if (const eng::Sprite* s = img->loadedSprite()) base = placeholderColor(s->path);
    const auto w = eng::worldCorners(o);
    const std::array<eng::Vec2, 4> corners{w[0].xy(), w[1].xy(), w[2].xy(), w[3].xy()};
    quad(img->fill() < 1 ? filledQuad(corners, img->fill()) : corners, modulate(base, img->color()));
  }
  if (auto* t = o.get<eng::Text>(); t && t->enabled() && !t->text().empty() && t->color().a > 0) {
    const eng::LocalRect box = eng::localRect(o);
    text_.layout(t->text(), box.min, box.max, t->fontSize());
    for (const auto& run : text_.runs()) {
      quad({o.localToWorld({run.min.x, run.min.y, 0}).xy(), o.localToWorld({run.max.x, run.min.y, 0}).xy(),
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
        quad({eng::Vec2{at.x - half, at.y - half}, {at.x + half, at.y - half}, {at.x + half, at.y + half},
              {at.x - half, at.y + half}},
             c);
      }
    }
  }
}

void Drawer::quad(const std::array<eng::Vec2, 4>& canvas, eng::Color c) {
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  const int first = static_cast<int>(vertices_.size());
  for (const eng::Vec2& p : canvas) {
    const eng::Vec2 px = canvasToRender(*screen_, p);
    vertices_.push_back({{px.x, px.y}, col, {0, 0}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

}  // namespace app
