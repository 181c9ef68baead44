#include "app/web/web_platform.h"

#include <emscripten.h>

namespace app {

bool WebPlatform::openUrl(const std::string& url) {
  // A page of the game ("privacy.html") lies next to the page the game runs in.
  if (!eng::isPageAddress(url)) return false;
  return EM_ASM_INT({ return Module.dgOpenPage(UTF8ToString($0)); }, url.c_str()) != 0;
}

void WebPlatform::quit() {
  saveDataDir();
  if (onQuit_) onQuit_();
  EM_ASM({ Module.dgGameEnded(); });
}

void WebPlatform::keepScreenOn(bool on) { EM_ASM({ Module.dgKeepScreenOn($0 != 0); }, on); }

bool WebPlatform::hasFilesFor(const std::string& scene) {
  return EM_ASM_INT({ return Module.dgHasFilesFor(UTF8ToString($0)) ? 1 : 0; }, scene.c_str()) != 0;
}

int StoredFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int rc = FileOps::rename(from, to);
  if (rc == 0) saveDataDir();
  return rc;
}

void saveDataDir() { EM_ASM({ Module.dgSaveData(); }); }

}  // namespace app
