// Every sprite file rasterises with the window's SVG loader at the size the game draws it, shows something,
// and keeps the aspect ratio of that size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(DG_TEST_ASSETS) / "sprites";

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Size from the manifest, else from the file's own width and height.
struct Sprite {
  std::string path;
  double w = 0, h = 0;
  bool listed = false;
};

std::vector<Sprite> allSprites() {
  nlohmann::json manifest = nlohmann::json::object();
  if (fs::exists(kSprites / "manifest.json")) manifest = nlohmann::json::parse(readAll(kSprites / "manifest.json"));
  const auto& listed = manifest.contains("sprites") ? manifest["sprites"] : manifest;
  std::vector<Sprite> out;
  for (const auto& e : fs::recursive_directory_iterator(kSprites)) {
    if (e.path().extension() != ".svg") continue;
    Sprite s;
    s.path = fs::relative(e.path(), kSprites).replace_extension().generic_string();
    if (listed.contains(s.path)) {
      s.w = listed[s.path][0].get<double>();
      s.h = listed[s.path][1].get<double>();
      s.listed = true;
    }
    out.push_back(s);
  }
  return out;
}

bool viewBox(const std::string& text, double& w, double& h) {
  std::smatch m;
  static const std::regex re(R"(viewBox="\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*")");
  if (!std::regex_search(text, m, re)) return false;
  w = std::stod(m[1]);
  h = std::stod(m[2]);
  return w > 0 && h > 0;
}

int opaquePixels(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  int n = 0;
  const auto* px = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) n += px[y * rgba->pitch + x * 4 + 3] > 128;
  SDL_FreeSurface(rgba);
  return n;
}

TEST(Sprites, EveryFileRasterisesAtItsDrawnSizeAndShowsSomething) {
  auto sprites = allSprites();
  ASSERT_FALSE(sprites.empty());
  for (const auto& s : sprites) {
    SCOPED_TRACE(s.path);
    const std::string text = readAll(kSprites / (s.path + ".svg"));
    double vw = 0, vh = 0;
    ASSERT_TRUE(viewBox(text, vw, vh)) << "no viewBox";
    // Only what the loader draws: no text, style sheets, filters, masks, clips or embedded pictures.
    for (const char* bad : {"<text", "<style", "<filter", "<mask", "<clipPath", "<image", "<use"})
      EXPECT_EQ(text.find(bad), std::string::npos) << bad;
    const double w = s.listed ? s.w : vw, h = s.listed ? s.h : vh;
    if (s.listed) EXPECT_NEAR(vw / vh, w / h, 0.01 * (w / h)) << "viewBox aspect differs from the drawn size";
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(w))),
                                           std::max(1, static_cast<int>(std::lround(h))));
    SDL_RWclose(rw);
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_GT(opaquePixels(img), 0) << "nothing drawn";
    SDL_FreeSurface(img);
  }
}

// The loader really draws what a file says: a half-filled picture is half opaque, an empty one is empty.
TEST(Sprites, OpaqueCountFollowsTheDrawing) {
  const std::string half = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                           R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
  const std::string empty = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10"></svg>)";
  for (const auto& [svg, want] : {std::pair{half, 100}, std::pair{empty, 0}}) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, 20, 10);
    SDL_RWclose(rw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(opaquePixels(img), want);
    SDL_FreeSurface(img);
  }
}

}  // namespace
