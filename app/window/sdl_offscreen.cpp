// Pictures of a frame without a window: the software renderer draws into a surface in memory.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "app/window/window.h"
#include "engine/ui/ui_system.h"

namespace app {

bool renderToPng(eng::World& world, const eng::Screen& screen, const std::string& file, std::string& error,
                 std::set<std::string>* placeholders) {
  const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) {
    error = std::string("cannot make a picture of ") + std::to_string(w) + "x" + std::to_string(h) + ": " +
            SDL_GetError();
    return false;
  }
  bool ok = false;
  if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(target)) {
    {
      Drawer drawer(r, &world.log());
      drawer.draw(world, screen);
      SDL_RenderPresent(r);
      if (placeholders) *placeholders = drawer.placeholdersDrawn();
    }
    SDL_DestroyRenderer(r);
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = IMG_SavePNG(target, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + SDL_GetError();
  } else {
    error = std::string("no software renderer: ") + SDL_GetError();
  }
  SDL_FreeSurface(target);
  return ok;
}

bool saveShot(Session& session, const std::string& file, std::string& error) {
  const eng::UiSystem* ui = eng::uiOf(session.world());
  return renderToPng(session.world(), ui ? ui->screen() : eng::Screen{}, file, error);
}

}  // namespace app
