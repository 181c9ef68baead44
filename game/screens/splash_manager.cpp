#include "game/screens/splash_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace game {

const eng::ComponentInfo& SplashManager::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<SplashManager>("SplashManager")
                                             .field("loading", &SplashManager::loading)
                                             .routine("loadScene", &SplashManager::loadScene)
                                             .build();
  return info;
}

void SplashManager::start() { startRoutine("loadScene"); }

eng::Routine SplashManager::loadScene() {
  if (eng::Object* l = loading.get()) l->setActive(true);
  co_await eng::seconds(kSplashSeconds);
  world().loadScene(kMainMenuIndex);
}

namespace {

eng::Image* fillImage(const eng::Ref& r) {
  eng::Object* o = r.get();
  return o ? o->get<eng::Image>() : nullptr;
}

void grow(eng::Image* img, float by) {
  if (img) img->setFill(std::min(1.0f, img->fill() + by));
}

}  // namespace

const eng::ComponentInfo& loadingImg::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<loadingImg>("loadingImg")
                                             .field("injection_fillimg", &loadingImg::injection_fillimg)
                                             .field("loadingFillimg", &loadingImg::loadingFillimg)
                                             .field("value", &loadingImg::value)
                                             .field("isFill", &loadingImg::isFill)
                                             .field("injection_Handle", &loadingImg::injection_Handle)
                                             .method("resetFilling", eng::kCall | eng::kMessage | eng::kHandler, &loadingImg::resetFilling)
                                             .build();
  return info;
}

double loadingImg::changesIn() const {
  return isFill && world().clock().timeScale > 0 ? 0 : kNeverChanges;
}

void loadingImg::update() {
  if (!isFill) return;
  const float by = value * world().clock().deltaTime;
  grow(fillImage(injection_fillimg), by);
  grow(fillImage(loadingFillimg), by);
}

void loadingImg::resetFilling() {
  if (eng::Image* img = fillImage(injection_fillimg)) img->setFill(0);
  if (eng::Image* img = fillImage(loadingFillimg)) img->setFill(0);
  if (eng::Object* h = injection_Handle.get()) {
    if (auto* tw = h->get<eng::TweenPosition>()) {
      tw->resetToBeginning();
      tw->setEnabled(true);
    }
  }
}

}  // namespace game
