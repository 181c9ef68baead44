#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class World;
class Component;
struct ComponentInfo;

// How a rectangle follows the screen's shape (engine/ui/rect.h, resizeRect).
enum class RectFit : unsigned char {
  None,    // keeps its size (stretched anchors still grow it with its parent)
  Screen,  // a root that is the whole visible canvas: the window's shape, the design area centred in it
  Cover,   // keeps its shape and grows evenly until it covers its parent (a background)
};

// The UI rectangle of an object: anchors and pivot in the parent, size in canvas units.
// Anchored-position conversion lives in engine/ui.
struct RectData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.f, 100.f};
  // The least area round the rectangle's centre, in canvas units whatever the scales above, that takes a
  // press (a small tool a small finger must still catch); 0: the rectangle itself.
  Vec2 touch{0.f, 0.f};
  RectFit fit = RectFit::None;
};

// A named node of a scene: tag, active flag, parent and child order, local transform, components.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view t) { tag_ = t; }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  // Active flags: its own, and in the hierarchy (its own and every ancestor's).
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // Hierarchy.
  Object* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  std::size_t childCount() const { return children_.size(); }
  // Moves the object under a new parent (nullptr: a root of its scene), as its last child.
  void setParent(Object* parent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void setAsLastSibling();
  void setSiblingIndex(int index);  // clamped to the list
  Object* findChild(std::string_view name) const;  // direct children only

  // Local transform. Rotation is Euler angles in degrees; the game turns about z.
  Vec3 localPosition() const { return pos_; }
  void setLocalPosition(Vec3 p) { pos_ = p; }
  Vec3 localEulerAngles() const { return rot_; }
  void setLocalEulerAngles(Vec3 r) { rot_ = r; }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) { scale_ = s; }

  // World transform through the parents (2D: rotations compose about z, scales multiply).
  Vec3 position() const;
  void setPosition(Vec3 world);
  float worldRotationZ() const;
  void setWorldRotationZ(float deg);
  Vec3 lossyScale() const;
  // Converts a point between this object's local space and the world.
  Vec3 localToWorld(Vec3 local) const;
  Vec3 worldToLocal(Vec3 world) const;

  bool hasRect() const { return hasRect_; }
  RectData& rect() {
    hasRect_ = true;
    return rect_;
  }
  const RectData& rect() const { return rect_; }
  // Anchored position: the position relative to the anchor in the parent's rectangle, in canvas units.
  // With centred anchors and pivots it equals the local position.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  Vec3 anchoredPosition3D() const;
  void setAnchoredPosition3D(Vec3 p);
  // Where the anchor reference point lies in the parent's local space.
  Vec2 anchorOffset() const;

  // Components, by kind. get<T>() is the first live one of that kind.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (isLive(*c) && &componentInfo(*c) == &T::typeInfo()) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (isLive(*c) && &componentInfo(*c) == &T::typeInfo()) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // Whether `c` is one of this object's live components (a pointer kept from before may have gone).
  bool holds(const Component* c) const;
  template <class T>
  T& add() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }
  Component* getByKind(std::string_view kind) const;
  Component& addComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroyed at the end of the frame, with its children; its routines and calls end at once.
  bool destroyed() const { return destroyed_; }
  bool keptAlive() const { return keptAlive_; }

  Ref ref() { return Ref(shared_from_this()); }
  // "Scene/Parent/Name", for messages.
  std::string path() const;

 private:
  friend class World;
  friend class SceneLoader;
  static bool isLive(const Component& c);
  static const ComponentInfo& componentInfo(const Component& c);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyed_ = false;
  bool finalized_ = false;
  bool keptAlive_ = false;
  bool hasRect_ = false;
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  Vec3 pos_{}, rot_{}, scale_{1, 1, 1};
  RectData rect_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
