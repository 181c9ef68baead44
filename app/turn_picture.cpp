#include "app/turn_picture.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace app {

namespace {
constexpr const char* kSprite = "Pelu_UI/common/turn_device";
constexpr float kPictureSize = 1100;  // canvas units: most of a phone's width held upright
}  // namespace

eng::Ref installTurnPicture(eng::World& world) {
  eng::Object& root = world.createObject("TurnDevice");
  root.rect().size = {1280, 720};
  root.rect().fit = eng::RectFit::Screen;
  auto& wash = root.add<eng::Image>();
  wash.setColor({0.87f, 0.95f, 1.f, 1});
  eng::Object& picture = world.createObject("TurnDevicePicture", &root);
  picture.rect().size = {kPictureSize, kPictureSize};
  auto& img = picture.add<eng::Image>();
  img.setSprite(kSprite);
  img.setCatchesPointer(false);
  root.setActive(false);
  world.keepAlive(root);
  return root.ref();
}

void showTurnPicture(eng::Object* picture, bool on) {
  if (!picture || picture->activeSelf() == on) return;
  picture->setActive(on);
  if (on) picture->setAsLastSibling();
}

}  // namespace app
