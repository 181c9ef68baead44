#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/color.h"

namespace app {

// Labels as textures: the text in a friendly rounded font (Comic Neue, else DejaVu Sans), broken into
// centred lines that fit the label's box, each letter with an outline of the contrasting colour so that
// it reads over any picture. A text too big for its box is set smaller until it fits. Textures are kept
// per text, size, box and colour up to a bound; past it the ones used longest ago go.
class LabelCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  explicit LabelCache(SDL_Renderer* renderer);
  ~LabelCache();
  LabelCache(const LabelCache&) = delete;
  LabelCache& operator=(const LabelCache&) = delete;

  // False when no font file was found (the drawer then uses its built-in pixel font).
  bool hasFont() const { return !fontFile_.empty(); }
  const std::string& fontFile() const { return fontFile_; }

  // The label set at about `px` pixels high in a box of boxW x boxH pixels, in the colour's red, green
  // and blue (its alpha is for the caller to apply). A texture of nothing when the text is blank.
  Label get(std::string_view text, int px, int boxW, int boxH, eng::Color color);
  void endFrame();

 private:
  struct Key {
    std::string text;
    int px = 0, w = 0, h = 0;
    std::uint32_t rgb = 0;
    // (Spelt out: the browser build's standard library has no <=> for strings.)
    bool operator<(const Key& o) const {
      return std::tie(text, px, w, h, rgb) < std::tie(o.text, o.px, o.w, o.h, o.rgb);
    }
  };
  struct Entry {
    Label label;
    std::uint64_t used = 0;
  };
  struct Fonts {
    TTF_Font* fill = nullptr;
    int outlinePx = 1;
  };
  Fonts* fonts(int px);
  SDL_Surface* render(std::string_view text, int px, int boxW, int boxH, eng::Color color);
  std::vector<std::string> breakLines(TTF_Font* font, std::string_view text, int width);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  std::map<int, Fonts> fonts_;
  std::map<Key, Entry> entries_;
  std::uint64_t frame_ = 1;
  bool ttfUp_ = false;
};

}  // namespace app
