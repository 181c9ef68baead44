#include "app/window/sdl_pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/window/window_math.h"
#include "engine/core/log.h"
#include "app/window/window_math.h"
#include "engine/core/log.h"
#include "engine/io/input_file.h"
#include "engine/ui/sprite_cache.h"

namespace app {

PictureCache::~PictureCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

bool PictureCache::readSource(const eng::Sprite& sprite) {
  if (sources_.contains(sprite.path)) return true;
  // Through the reader of every outside file: a pipe or an endless device in the sprites' folder
  // cannot stall the window, nor a huge file fill its memory.
  std::string text;
  if (!eng::readInputFile(sprite.file, kMaxPictureBytes, text).ok()) return false;
  sources_.emplace(sprite.path, std::move(text));
  return true;
}


SDL_Surface* PictureCache::load(const eng::Sprite& sprite, int w, int h, bool vector) {
  if (!vector) {
    std::string bytes;
    if (!eng::readInputFile(sprite.file, kMaxPictureBytes, bytes).ok()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
  }
  if (SDL_Surface* kept = store_.find(sprite.file, w, h)) return kept;
  const auto found = sources_.find(sprite.path);
  if (found == sources_.end()) return nullptr;
  const std::string src = svgStretchedTo(found->second, w, h);
  SDL_RWops* rw = SDL_RWFromConstMem(src.data(), static_cast<int>(src.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  store_.keep(sprite.file, s);
  return s;
}

PictureCache::Key PictureCache::keyOf(const eng::Sprite& sprite, int w, int h) const {
  const bool vector = sprite.file.extension() == ".svg";
  if (!vector) return {sprite.path, 0, 0};
  const RasterLimit l = limitRaster(std::max(w, 1), std::max(h, 1), maxW_, maxH_);
  return {sprite.path, l.w, l.h};
}

bool PictureCache::fitsFrame(int w, int h) const {
  if (maxW_ <= 0 || maxH_ <= 0 || framePixels_ == 0) return true;
  const std::size_t budget = kFrameAreas * static_cast<std::size_t>(maxW_) * static_cast<std::size_t>(maxH_);
  return framePixels_ + static_cast<std::size_t>(std::max(w, 1)) * static_cast<std::size_t>(std::max(h, 1)) <= budget;
}

SDL_Texture* PictureCache::keep(Key key, SDL_Surface* surface, const eng::Sprite& sprite, eng::Log* log) {
  // In the window's own pixel order, so that drawing it is a straight blend with no conversion per pixel
  // (the software renderer's case; a graphics card's renderer takes the loader's order as it is).
  SDL_RendererInfo info{};
  const bool accelerated = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  if (surface && !accelerated && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = argb;
  }
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!texture) {
    if (log && !sprite.unreadable)
      log->error("sprite '" + sprite.path + "': cannot read " + sprite.file.string() + " (" + SDL_GetError() +
                 "); drawing a placeholder");
    sprite.unreadable = true;
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  ++rasterisations_;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  entries_.emplace(std::move(key), Entry{texture, bytes, frame_});
  bytes_ += bytes;
  return texture;
}

PictureCache::Key PictureCache::draftOf(const Key& full) const {
  // Pictures this small are quick to rasterise at their full size: a draft would save little.
  constexpr long kDraftFrom = 128 * 128;
  if (draftScale_ <= 0 || full.w == 0 || static_cast<long>(full.w) * full.h < kDraftFrom) return full;
  auto part = [&](int v) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(v) * draftScale_))); };
  return {full.path, part(full.w), part(full.h)};
}

SDL_Texture* PictureCache::get(const eng::Sprite& sprite, int w, int h, eng::Log* log) {
  lastDeferred_ = false;
  if (sprite.unreadable) return nullptr;
  Key key = keyOf(sprite, w, h);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = frame_;
    return it->second.texture;
  }
  const Key draftKey = draftOf(key);
  const bool draft = !(draftKey == key);
  if (draft) {
    key = draftKey;
    if (auto it = entries_.find(key); it != entries_.end()) {
      it->second.used = frame_;
      ++draftsNow_;
      return it->second.texture;
    }
  }
  const bool vector = key.w > 0;
  if (vector && !fitsFrame(key.w, key.h)) {
    lastDeferred_ = true;
    ++deferredNow_;
    return nullptr;
  }
  if (vector) framePixels_ += static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
  SDL_Surface* surface = vector && !readSource(sprite) ? nullptr : load(sprite, key.w, key.h, vector);
  SDL_Texture* texture = keep(std::move(key), surface, sprite, log);
  if (texture && draft) ++draftsNow_;
  return texture;
}

void PictureCache::prepare(const std::vector<Want>& wants, eng::Log* log) {
  struct Job {
    const eng::Sprite* sprite;
    Key key;
    SDL_Surface* surface = nullptr;
  };
  std::vector<Job> jobs;
  for (const Want& w : wants) {
    if (w.sprite->unreadable || w.sprite->placeholder) continue;
    Key key = keyOf(*w.sprite, w.w, w.h);
    if (entries_.contains(key)) continue;
    key = draftOf(key);  // with drafts on, the full size comes in sharpen()
    if (entries_.contains(key)) continue;
    if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; })) continue;
    if (key.w > 0 && !readSource(*w.sprite)) continue;  // get() reports it
    if (key.w > 0) {
      if (!fitsFrame(key.w, key.h)) continue;  // a later frame's (get() says so)
      framePixels_ += static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    }
    jobs.push_back({w.sprite, std::move(key)});
  }
  // A frame that makes drafts is not held up by sharpening others: it is a screen's first frame.
  if (jobs.empty()) return sharpen(wants, log);
  if (jobs.size() < 2) {  // get() makes it
    if (!jobs.empty() && jobs[0].key.w > 0)
      framePixels_ -= static_cast<std::size_t>(jobs[0].key.w) * static_cast<std::size_t>(jobs[0].key.h);
    return;
  }
  const std::size_t threads =
      std::min<std::size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 6});
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();)
      jobs[i].surface = load(*jobs[i].sprite, jobs[i].key.w, jobs[i].key.h, jobs[i].key.w > 0);
  };
#ifdef __EMSCRIPTEN__
  (void)threads;  // a browser page without shared memory has one thread
  work();
#else
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
#endif
  for (Job& j : jobs) keep(std::move(j.key), j.surface, *j.sprite, log);
}

void PictureCache::sharpen(const std::vector<Want>& wants, eng::Log* log) {
  if (draftScale_ <= 0) return;
  constexpr double kSharpenMs = 8;
  const Uint64 start = SDL_GetPerformanceCounter();
  for (const Want& w : wants) {
    if (w.sprite->unreadable || w.sprite->placeholder) continue;
    Key key = keyOf(*w.sprite, w.w, w.h);
    const Key draft = draftOf(key);
    if (draft == key || entries_.contains(key)) continue;
    if (!fitsFrame(key.w, key.h)) break;
    framePixels_ += static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    SDL_Surface* surface = readSource(*w.sprite) ? load(*w.sprite, key.w, key.h, true) : nullptr;
    if (!keep(std::move(key), surface, *w.sprite, log)) continue;
    // The draft goes, unless this frame also draws the picture at the draft's size.
    const auto old = entries_.find(draft);
    if (old != entries_.end() && std::none_of(wants.begin(), wants.end(), [&](const Want& o) {
          return keyOf(*o.sprite, o.w, o.h) == draft;
        })) {
      bytes_ -= old->second.bytes;
      SDL_DestroyTexture(old->second.texture);
      entries_.erase(old);
    }
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    if (ms >= kSharpenMs) break;
  }
}

void PictureCache::endFrame() {
  draftsDrawn_ = draftsNow_;
  draftsNow_ = 0;
  deferredDrawn_ = deferredNow_;
  deferredNow_ = 0;
  framePixels_ = 0;
  if (bytes_ > budget_) {
    std::vector<std::map<Key, Entry>::iterator> old;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.used < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
    for (auto it : old) {
      if (bytes_ <= budget_) break;
      bytes_ -= it->second.bytes;
      SDL_DestroyTexture(it->second.texture);
      entries_.erase(it);
    }
  }
  ++frame_;
}

}  // namespace app
