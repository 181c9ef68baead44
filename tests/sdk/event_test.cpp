// Handlers may change the handler list, or destroy the event's owner, while the event is being emitted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/event.h"

namespace {

TEST(SdkEvent, HandlerRemovedDuringAnEmitDoesNotRunAndOneAddedWaitsForTheNextEmit) {
  sdk::Event<int> e;
  std::vector<std::string> ran;
  sdk::HandlerId second = 0;
  e.add([&](int v) {
    ran.push_back("first" + std::to_string(v));
    e.remove(second);
    e.add([&](int w) { ran.push_back("added" + std::to_string(w)); });
  });
  second = e.add([&](int v) { ran.push_back("second" + std::to_string(v)); });
  e.emit(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first1"}));
  EXPECT_FALSE(e.remove(second));
  e.clear();
  e.emit(2);
  EXPECT_EQ(ran.size(), 1u);
}

TEST(SdkEvent, HandlerThatDestroysTheOwnerEndsTheEmit) {
  struct Owner {
    sdk::Event<> fired;
  };
  auto owner = std::make_unique<Owner>();
  int after = 0;
  owner->fired.add([&] { owner.reset(); });
  owner->fired.add([&] { ++after; });
  owner->fired.emit();
  EXPECT_FALSE(owner);
  EXPECT_EQ(after, 0);
}

}  // namespace
