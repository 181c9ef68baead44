#include "app/window/sdl_raster_store.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/input_file.h"

namespace app {

namespace {

constexpr char kMagic[8] = {'D', 'G', 'P', 'I', 'C', '0', '0', '1'};

std::uint64_t fnv(std::uint64_t h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::filesystem::path RasterStore::defaultFolder() {
#ifdef __EMSCRIPTEN__
  return {};  // a browser page's files live in its memory: keeping pictures there would only cost memory
#endif
  if (std::getenv("DG_NO_PICTURE_CACHE")) return {};
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "doctor-game" / "pictures";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "doctor-game" / "pictures";
  return {};
}

std::filesystem::path RasterStore::entry(const std::filesystem::path& file, int w, int h) const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  const auto changed = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
  if (ec) return {};
  const std::string name = std::filesystem::absolute(file, ec).string();
  std::uint64_t key = 1469598103934665603ull;
  key = fnv(key, name.data(), name.size());
  key = fnv(key, &size, sizeof size);
  key = fnv(key, &changed, sizeof changed);
  key = fnv(key, &w, sizeof w);
  key = fnv(key, &h, sizeof h);
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return folder_ / (std::string(hex) + ".argb");
}

SDL_Surface* RasterStore::find(const std::filesystem::path& file, int w, int h) const {
  if (folder_.empty()) return nullptr;
  const auto path = entry(file, w, h);
  // Read like any file from outside: whatever lies in the cache folder (a pipe, a device, a file of
  // another size) is no picture and stalls nothing.
  const std::size_t header = 8 + 2 * sizeof(std::int32_t);
  const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  std::string bytes;
  if (!eng::readInputFile(path, header + pixels, bytes).ok() || bytes.size() != header + pixels) return nullptr;
  std::int32_t size[2];
  std::memcpy(size, bytes.data() + 8, sizeof size);
  if (!std::equal(bytes.data(), bytes.data() + 8, kMagic) || size[0] != w || size[1] != h) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, bytes.data() + header + static_cast<std::size_t>(y) * w * 4,
                static_cast<std::size_t>(w) * 4);
  return s;
}

void RasterStore::keep(const std::filesystem::path& file, SDL_Surface* picture) {
  if (folder_.empty() || !picture) return;
  const auto path = entry(file, picture->w, picture->h);
  if (path.empty()) return;
  SDL_Surface* surface = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                             ? picture
                             : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!surface) return;
  write(path, surface);
  if (surface != picture) SDL_FreeSurface(surface);
  if (++writes_ % 16 == 0) prune();
}

void RasterStore::write(const std::filesystem::path& path, SDL_Surface* surface) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Written aside and renamed, so that a run reading it never sees half a file.
  const auto part = path.string() + ".part" + std::to_string(getpid()) + "-" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(surface));
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return;
    const std::int32_t size[2] = {surface->w, surface->h};
    out.write(kMagic, 8);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < surface->h; ++y)
      out.write(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                static_cast<std::streamsize>(surface->w) * 4);
    if (!out) {
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, path, ec);
  if (ec) std::filesystem::remove(part, ec);
}

void RasterStore::prune() {
  std::error_code ec;
  struct Old {
    std::filesystem::path path;
    std::filesystem::file_time_type when;
    std::uintmax_t size;
  };
  std::vector<Old> all;
  std::uintmax_t total = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
    const auto size = e.file_size(ec);
    if (ec) continue;
    all.push_back({e.path(), e.last_write_time(ec), size});
    total += size;
  }
  if (total <= kBound) return;
  std::sort(all.begin(), all.end(), [](const Old& a, const Old& b) { return a.when < b.when; });
  for (const Old& o : all) {
    if (total <= kBound / 2) break;
    std::filesystem::remove(o.path, ec);
    total -= o.size;
  }
}

}  // namespace app
