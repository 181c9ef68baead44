// The yardstick of the window benchmarks: a bare SDL2 program that draws textured quads with the same
// renderer the game uses, and nothing else.
//
//   bare_quads startup SIZES          window, renderer, one texture per quad, one frame presented; exits
//   bare_quads frames SIZES N         N frames of every quad; prints the mean milliseconds of a frame
//   bare_quads idle SIZES SECONDS     a plain loop drawing every quad at 60 Hz for that long
//
// SIZES is a file of "x y w h" lines, one per quad, in window pixels (where the game draws its quads).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Quad {
  SDL_Texture* texture = nullptr;
  SDL_FRect at{};
};

std::vector<Quad> makeQuads(SDL_Renderer* r, const char* sizesFile) {
  std::vector<Quad> quads;
  std::ifstream in(sizesFile);
  float x = 0, y = 0, w = 0, h = 0;
  int i = 0;
  while (in >> x >> y >> w >> h) {
    const int tw = w < 1 ? 1 : static_cast<int>(w), th = h < 1 ? 1 : static_cast<int>(h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    // A soft-edged disc in a colour of its own, so that blending does real work.
    for (int y = 0; y < th; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < tw; ++x) {
        const float dx = (x + 0.5f) / tw - 0.5f, dy = (y + 0.5f) / th - 0.5f;
        const Uint32 a = dx * dx + dy * dy < 0.25f ? 255 : 0;
        row[x] = (a << 24) | (static_cast<Uint32>(40 * i % 256) << 16) | 0x8000u | static_cast<Uint32>(x % 256);
      }
    }
    Quad q;
    q.texture = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    q.at = {x, y, static_cast<float>(tw), static_cast<float>(th)};
    quads.push_back(q);
    ++i;
  }
  return quads;
}

void drawFrame(SDL_Renderer* r, const std::vector<Quad>& quads) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const Quad& q : quads) SDL_RenderCopyF(r, q.texture, nullptr, &q.at);
  SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bare_quads startup|frames|idle SIZES [N|SECONDS]\n");
    return 2;
  }
  const std::string mode = argv[1];
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_quads: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game does with the software renderer
  SDL_Window* win = SDL_CreateWindow("bare quads", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare_quads: %s\n", SDL_GetError());
    return 1;
  }
  const std::vector<Quad> quads = makeQuads(r, argv[2]);
  SDL_Event e;
  if (mode == "frames") {
    const int n = argc > 3 ? std::atoi(argv[3]) : 300;
    drawFrame(r, quads);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      while (SDL_PollEvent(&e)) {
      }
      drawFrame(r, quads);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.4f\n", ms / n);
  } else if (mode == "idle") {
    const double seconds = argc > 3 ? std::atof(argv[3]) : 5;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < end) {
      const Uint64 start = SDL_GetTicks64();
      while (SDL_PollEvent(&e)) {
      }
      drawFrame(r, quads);
      const Uint64 spent = SDL_GetTicks64() - start;
      if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
  } else {
    drawFrame(r, quads);
    std::printf("first frame presented\n");
    std::fflush(stdout);
  }
  for (const Quad& q : quads) SDL_DestroyTexture(q.texture);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
