#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_trigger.h"

namespace eng {

// Finds where trigger areas start to overlap and tells both objects, once per contact.
//
// Each frame (Phase::Contacts) every body is tested against every other live area not on its own
// object. A pair that overlaps now and did not overlap last frame is a new contact; a pair that stays
// overlapped reports nothing; once it parts, a later overlap is a new contact. An area that is disabled,
// inactive or destroyed takes part in nothing and its contacts are forgotten, so enabling it again while it
// overlaps makes a new contact.
//
// The contacts of a frame are gathered first and then reported in the order found. For each, the body's
// object's components get onTriggerEnter(other object), then the other object's components get the body's
// object, each list in component order, enabled or not (a handler may switch its own component on).
// A contact is skipped when one of its areas has gone (disabled, deactivated or destroyed) by an earlier
// report of the same frame; calls stop for a contact once either object is destroyed, and destroyed
// components are never called.
class ContactSystem : public System {
 public:
  ContactSystem();
  void run(Phase phase) override;
  void objectDestroyed(Object& o) override;
  void componentDestroyed(Component& c) override;

  // The areas in play, kept by BoxTrigger as it is enabled and disabled.
  void add(BoxTrigger& t);
  void remove(BoxTrigger& t);

  // Pairs overlapping since their contact was reported (for inspection).
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Live {
    BoxTrigger* trigger;
    BoxTrigger::Box box;
    Vec2 reach;  // half the size of the upright rectangle round the box
  };
  struct Contact {
    BoxTrigger* a;
    BoxTrigger* b;
    std::uint64_t seen;
  };
  struct Enter {
    BoxTrigger* body;
    BoxTrigger* other;
  };
  void forget(const BoxTrigger* t);
  static bool inPlay(const BoxTrigger& t);
  static void report(Object& to, Object& other);

  std::vector<BoxTrigger*> areas_;
  std::vector<Live> live_;        // rebuilt every frame
  std::vector<Contact> contacts_;
  std::vector<Enter> enters_;     // rebuilt every frame
  std::uint64_t tick_ = 0;
};

// Registers BoxTrigger and installs the contact system.
void installPhysics(World& world);

}  // namespace eng
