#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {

Ref::Ref(Object& o) : p_(o.weak_from_this()) {}
Ref::Ref(Object* o) {
  if (o) p_ = o->weak_from_this();
}
Object* Ref::get() const {
  // lock() would make a shared_ptr; the object is kept by its scene, so the control block alone tells.
  Object* o = p_.lock().get();
  return o && !o->destroyed() ? o : nullptr;
}

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::setActive(bool on) {
  if (active_ == on) return;
  const bool was = activeInHierarchy();
  active_ = on;
  world_->activeChanged(*this, was);
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this || world_->isStandIn(*this)) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  const Vec3 worldPos = position();
  const float worldRot = worldRotationZ();
  const bool was = activeInHierarchy();
  world_->changed();
  std::shared_ptr<Object> self = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  } else {
    world_->eraseRoot(keptAlive_ ? world_->kept_ : world_->roots_, *this);
  }
  parent_ = parent;
  if (parent) {
    keptAlive_ = false;
    parent->children_.push_back(self);
  } else {
    world_->roots_.push_back(self);
  }
  if (keepWorldPosition) {
    setPosition(worldPos);
    setWorldRotationZ(worldRot);
  }
  if (was != activeInHierarchy()) world_->activeChanged(*this, was);
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (keptAlive_ ? world_->kept_ : world_->roots_);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::setAsLastSibling() { setSiblingIndex(1 << 30); }

void Object::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : (keptAlive_ ? world_->kept_ : world_->roots_);
  const int from = siblingIndex();
  if (from < 0) return;
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  world_->changed();
  auto self = list[static_cast<std::size_t>(from)];
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

Object* Object::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name && !c->destroyed_) return c.get();
  return nullptr;
}

Vec3 Object::position() const { return parent_ ? parent_->localToWorld(pos_) : pos_; }

void Object::setPosition(Vec3 world) { pos_ = parent_ ? parent_->worldToLocal(world) : world; }

float Object::worldRotationZ() const {
  float z = 0;
  for (const Object* o = this; o; o = o->parent_) z += o->rot_.z;
  return z;
}

void Object::setWorldRotationZ(float deg) { rot_.z = normalizeAngle(deg - (parent_ ? parent_->worldRotationZ() : 0.f)); }

Vec3 Object::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const Object* o = this; o; o = o->parent_) s = mul(s, o->scale_);
  return s;
}

Vec3 Object::localToWorld(Vec3 local) const {
  const Vec3 s = lossyScale();
  const Vec2 r = rotate({local.x * s.x, local.y * s.y}, worldRotationZ());
  const Vec3 origin = position();
  return {origin.x + r.x, origin.y + r.y, origin.z + local.z * s.z};
}

Vec3 Object::worldToLocal(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 origin = position();
  const Vec2 r = rotate({world.x - origin.x, world.y - origin.y}, -worldRotationZ());
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(r.x, s.x), div(r.y, s.y), div(world.z - origin.z, s.z)};
}

Vec2 Object::anchorOffset() const {
  if (!parent_ || !parent_->hasRect_) return {};
  const RectData& pr = parent_->rect_;
  const Vec2 a{lerp(rect_.anchorMin.x, rect_.anchorMax.x, rect_.pivot.x),
               lerp(rect_.anchorMin.y, rect_.anchorMax.y, rect_.pivot.y)};
  return {(a.x - pr.pivot.x) * pr.size.x, (a.y - pr.pivot.y) * pr.size.y};
}

Vec2 Object::anchoredPosition() const { return pos_.xy() - anchorOffset(); }

void Object::setAnchoredPosition(Vec2 p) {
  const Vec2 off = anchorOffset();
  pos_.x = p.x + off.x;
  pos_.y = p.y + off.y;
}

Vec3 Object::anchoredPosition3D() const {
  const Vec2 a = anchoredPosition();
  return {a.x, a.y, pos_.z};
}

void Object::setAnchoredPosition3D(Vec3 p) {
  setAnchoredPosition(p.xy());
  pos_.z = p.z;
}

Component* Object::getByKind(std::string_view kind) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->info().kind == kind) return c.get();
  return nullptr;
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->updates_ = c->info().updates;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->attached(ref);
  return ref;
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool Object::isLive(const Component& c) { return !c.destroyed(); }
const ComponentInfo& Object::componentInfo(const Component& c) { return c.info(); }

bool Object::holds(const Component* c) const {
  for (const auto& mine : components_)
    if (mine.get() == c) return isLive(*mine);
  return false;
}

}  // namespace eng
