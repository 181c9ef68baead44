// Pictures of a frame without a window: the software renderer draws into a surface in memory.
#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "app/window/window.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// The PNG is made in memory and written with every step checked: a full disk or a vanished folder is
// an error, never a cut-off picture reported as saved.
size_t appendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 appendSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 appendSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  const Sint64 end = appendSize(rw);
  return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? end : -1;
}
int appendClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool writeWhole(const std::string& file, const std::string& bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + file + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err) return true;
  error = "cannot write " + file + ": " + std::strerror(err);
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);  // no cut-off picture
  return false;
}

}  // namespace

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
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
      rw->type = SDL_RWOPS_UNKNOWN;
      rw->hidden.unknown.data1 = &png;
      rw->write = appendWrite;
      rw->size = appendSize;
      rw->seek = appendSeek;
      rw->close = appendClose;
    }
    ok = rw && IMG_SavePNG_RW(target, rw, 1) == 0;
    if (!ok)
      error = "cannot make the picture " + file + ": " + SDL_GetError();
    else
      ok = writeWhole(file, png, error);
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
