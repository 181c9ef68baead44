#pragma once
#include <memory>

namespace eng {

class Object;

// A weak handle to a scene object: reads as empty once the object is gone.
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<Object>& p) : p_(p) {}
  Ref(Object& o);  // the object must live in a world
  Ref(Object* o);

  Object* get() const;  // nullptr when empty or the object has been destroyed
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { p_.reset(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<Object> p_;
};

}  // namespace eng
