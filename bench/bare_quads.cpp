// The yardstick of the window benchmarks: a bare SDL2 program that does what the game's window does to
// show a screen, and nothing else: it opens the sound device as the game does, rasterises the same
// pictures (the SVG files at the pixel sizes the game draws them at, with SDL_image as the game does),
// opens the same font at the same sizes and sets the same labels, and draws all of it as textured
// quads with the same renderer.
//
//   bare_quads startup QUADS          window, sound, pictures, labels, one frame presented; exits
//   bare_quads frames QUADS N         N frames of every quad; prints the mean milliseconds of a frame
//   bare_quads idle QUADS SECONDS     a plain loop drawing every quad at 60 Hz for that long
//
// QUADS is a file written by bench/window_bench.cpp: a first line "font PATH", then one quad a line,
// "x y w h ANGLE R G B A" and then "p W H FILE" (a picture rasterised at W x H), "t PX TEXT" (a label) or
// "f" (a flat quad of that colour), in window pixels, turned by ANGLE degrees, tinted and blended by its
// colour and alpha as the game draws it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Quad {
  SDL_Texture* texture = nullptr;  // none: a flat quad
  SDL_FRect at{};
  SDL_Color color{};
  double angle = 0;
};

std::vector<Quad> makeQuads(SDL_Renderer* r, const char* file) {
  std::vector<Quad> quads;
  std::ifstream in(file);
  std::string line, fontFile;
  std::map<int, TTF_Font*> fonts;
  while (std::getline(in, line)) {
    if (line.rfind("font ", 0) == 0) {
      fontFile = line.substr(5);
      continue;
    }
    std::istringstream q(line);
    Quad quad;
    std::string kind;
    int c[4] = {};
    q >> quad.at.x >> quad.at.y >> quad.at.w >> quad.at.h >> quad.angle >> c[0] >> c[1] >> c[2] >> c[3] >> kind;
    quad.color = {static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]), static_cast<Uint8>(c[2]), static_cast<Uint8>(c[3])};
    SDL_Surface* s = nullptr;
    if (kind == "p") {
      int w = 0, h = 0;
      std::string path;
      q >> w >> h;
      std::getline(q >> std::ws, path);
      if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        s = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0 ? IMG_LoadSizedSVG_RW(rw, w, h)
                                                                              : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
      }
    } else if (kind == "t") {
      int px = 0;
      std::string text;
      q >> px;
      std::getline(q >> std::ws, text);
      TTF_Font*& font = fonts[px];
      if (!font && !fontFile.empty()) font = TTF_OpenFont(fontFile.c_str(), px);
      if (font) s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (s) {
      quad.texture = SDL_CreateTextureFromSurface(r, s);
      SDL_SetTextureBlendMode(quad.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
    }
    quads.push_back(quad);
  }
  for (auto& [px, font] : fonts)
    if (font) TTF_CloseFont(font);
  return quads;
}

void drawFrame(SDL_Renderer* r, const std::vector<Quad>& quads) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const Quad& q : quads) {
    if (q.texture) {
      SDL_SetTextureColorMod(q.texture, q.color.r, q.color.g, q.color.b);
      SDL_SetTextureAlphaMod(q.texture, q.color.a);
      if (q.angle == 0)
        SDL_RenderCopyF(r, q.texture, nullptr, &q.at);
      else
        SDL_RenderCopyExF(r, q.texture, nullptr, &q.at, q.angle, nullptr, SDL_FLIP_NONE);
    } else {
      SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, q.color.a);
      SDL_RenderFillRectF(r, &q.at);
    }
  }
  SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bare_quads startup|frames|idle QUADS [N|SECONDS]\n");
    return 2;
  }
  const std::string mode = argv[1];
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
  // Sound as the game opens it (a program without a device plays on silently, as the game does).
  const bool sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
  TTF_Init();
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
    std::printf("no ad on screen\n");  // the bench reads from here on, as it does for the game
    std::fflush(stdout);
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
  for (const Quad& q : quads)
    if (q.texture) SDL_DestroyTexture(q.texture);
  TTF_Quit();
  if (sound) Mix_CloseAudio();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
