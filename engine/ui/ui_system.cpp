#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

bool catchesPointer(const Object& o) {
  const Image* img = o.get<Image>();
  return img && img->enabled() && img->catchesPointer();
}

// Reverse drawing order: the children of an object (last first) before the object, later siblings first.
Object* topmostIn(const std::vector<std::shared_ptr<Object>>& list, Vec2 world) {
  for (std::size_t i = list.size(); i-- > 0;) {
    Object& o = *list[i];
    if (o.destroyed() || !o.activeSelf()) continue;
    if (Object* hit = topmostIn(o.children(), world)) return hit;
    if (catchesPointer(o) && pressContains(o, world)) return &o;
  }
  return nullptr;
}

bool isPointerEvents(const Component& c) { return &c.info() == &PointerEvents::typeInfo(); }

// The hit object or its nearest ancestor with live pointer bindings that `wants`.
template <class Pred>
Object* receiver(Object* from, Pred wants) {
  for (Object* o = from; o; o = o->parent())
    for (const auto& c : o->components())
      if (isPointerEvents(*c) && !c->destroyed() && c->enabled() && wants(static_cast<PointerEvents&>(*c)))
        return o;
  return nullptr;
}

Button* liveButton(const Object& o) {
  for (const auto& c : o.components())
    if (&c->info() == &Button::typeInfo() && !c->destroyed() && c->enabled()) return static_cast<Button*>(c.get());
  return nullptr;
}

Object* buttonOwner(Object* from) {
  for (Object* o = from; o; o = o->parent())
    if (liveButton(*o)) return o;
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), sprites_(world) {}

void UiSystem::setScreen(Screen s) {
  if (!(s.width > 0 && s.height > 0)) return;
  screen_ = s;
  fitRoots();
}

void UiSystem::sceneBuilt() {
  fitRoots();
  sprites_.prepare();
}

void UiSystem::fitRoots() {
  const Vec2 visible = screen_.visibleCanvas();
  for (const auto* list : {&world_.sceneRoots(), &world_.keptRoots()})
    for (const auto& o : *list)
      if (o->hasRect() && o->rect().fit == RectFit::Screen && !(o->rect().size == visible)) resizeRect(*o, visible);
}

Object* UiSystem::hitTest(Vec2 pixel) const {
  // A finger is on the screen: a point off it (a script's or a soak's) touches nothing.
  if (!(pixel.x >= 0 && pixel.y >= 0 && pixel.x <= screen_.width && pixel.y <= screen_.height)) return nullptr;
  const Vec2 w = screen_.screenToWorld({pixel.x, pixel.y, kCameraDepth}).xy();
  if (Object* hit = topmostIn(world_.keptRoots(), w)) return hit;
  return topmostIn(world_.sceneRoots(), w);
}

void UiSystem::pointer(const InputEvent& e) {
  const Vec2 p{e.x, e.y};
  switch (e.type) {
    case InputEvent::Type::PointerDown: press(p); break;
    case InputEvent::Type::PointerMove: move(p); break;
    case InputEvent::Type::PointerUp: release(p); break;
    default: break;
  }
}

void UiSystem::applicationPause(bool paused) {
  if (paused && pointer_.down) cancelPress();
}

void UiSystem::send(const Ref& target, std::vector<Binding> PointerEvents::*list) {
  Object* o = target.get();
  if (!o || !o->activeInHierarchy()) return;
  // By index: a handler may add components to the object.
  const auto& comps = o->components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (!isPointerEvents(c) || c.destroyed() || !c.enabled()) continue;
    eng::invoke(static_cast<PointerEvents&>(c).*list, *o);
    if (!target.get() || !o->activeInHierarchy()) return;
  }
}

void UiSystem::press(Vec2 p) {
  if (pointer_.down) cancelPress();
  Object* hit = hitTest(p);
  pointer_.position = p;
  pointer_.pressPosition = p;
  pointer_.down = true;
  pointer_.dragging = false;
  pointer_.pressed = Ref(hit);
  pointer_.dragTarget = Ref(receiver(hit, [](const PointerEvents& pe) { return pe.takesDrags(); }));
  pointer_.clickTarget = Ref(buttonOwner(hit));
  const Ref down(receiver(hit, [](const PointerEvents& pe) { return !pe.pointerDown.empty(); }));
  send(down, &PointerEvents::pointerDown);
}

void UiSystem::move(Vec2 p) {
  const Vec2 prev = pointer_.position;
  pointer_.position = p;
  if (!pointer_.down || p == prev) return;
  if (!pointer_.dragging) {
    if (!pointer_.dragTarget) return;
    const Vec2 d = p - pointer_.pressPosition;
    if (std::hypot(d.x, d.y) < dragThreshold_) return;
    pointer_.dragging = true;
    const Ref target = pointer_.dragTarget;
    send(target, &PointerEvents::beginDrag);
    // A begin-drag handler may have ended this press by starting another; then it is not ours to go on.
    if (!pointer_.dragging || !(pointer_.dragTarget == target)) return;
  }
  const Ref target = pointer_.dragTarget;
  send(target, &PointerEvents::drag);
}

void UiSystem::release(Vec2 p) {
  pointer_.position = p;
  if (!pointer_.down) return;
  const Pointer was = pointer_;
  endPress();
  if (was.dragging) {
    send(was.dragTarget, &PointerEvents::endDrag);
    return;
  }
  Object* button = was.clickTarget.get();
  if (!button || buttonOwner(hitTest(p)) != button) return;
  if (Button* b = liveButton(*button)) b->click();
}

void UiSystem::endPress() {
  ++pointer_.pressesEnded;
  pointer_.lastPressed = pointer_.pressed;
  pointer_.lastDragTarget = pointer_.dragTarget;
  pointer_.lastClickTarget = pointer_.clickTarget;
  pointer_.lastWasDrag = pointer_.dragging;
  pointer_.down = false;
  pointer_.dragging = false;
  pointer_.pressed.reset();
  pointer_.dragTarget.reset();
  pointer_.clickTarget.reset();
}

void UiSystem::cancelPress() {
  const Pointer was = pointer_;
  endPress();
  if (was.dragging) send(was.dragTarget, &PointerEvents::endDrag);
}

void UiSystem::run(Phase phase) {
  if (phase != Phase::Tweens) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fades_.size(); ++i)
    if (fades_[i]->stepFade()) fades_[kept++] = fades_[i];
  fades_.resize(kept);
}

void UiSystem::addFade(Image& image) {
  if (std::find(fades_.begin(), fades_.end(), &image) == fades_.end()) fades_.push_back(&image);
}

void UiSystem::removeFade(Image& image) { std::erase(fades_, &image); }

void installUi(World& world) {
  if (world.system<UiSystem>()) return;
  world.registerKind(Image::typeInfo());
  world.registerKind(Text::typeInfo());
  world.registerKind(Button::typeInfo());
  world.registerKind(PointerEvents::typeInfo());
  UiSystem& ui = world.own(Phase::Input, std::make_unique<UiSystem>(world));
  world.addSystem(Phase::Tweens, &ui);
}

UiSystem* uiOf(const World& world) { return world.system<UiSystem>(); }

Vec2 pointerPosition(const World& world) {
  const UiSystem* ui = uiOf(world);
  return ui ? ui->pointerState().position : Vec2{};
}

Vec3 screenToWorld(const World& world, Vec3 p) {
  const UiSystem* ui = uiOf(world);
  return ui ? ui->screen().screenToWorld(p) : Screen{}.screenToWorld(p);
}

Vec3 worldToScreen(const World& world, Vec3 w) {
  const UiSystem* ui = uiOf(world);
  return ui ? ui->screen().worldToScreen(w) : Screen{}.worldToScreen(w);
}

}  // namespace eng
