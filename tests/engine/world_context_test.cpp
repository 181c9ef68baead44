// The slot a world keeps for the layer above the engine: one context per world, made on first use,
// still there for the components' onDestroy when the world goes, and of one type only.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

struct Record final : eng::WorldContext {
  explicit Record(eng::World& w) : world(&w) { ++made; }
  ~Record() override { gone.push_back(seenAtDestroy); }
  eng::World* world;
  int seenAtDestroy = 0;
  static inline int made = 0;
  static inline std::vector<int> gone;
};

struct Other final : eng::WorldContext {
  explicit Other(eng::World&) {}
};

// Counts itself into its world's record when it goes.
class Counter : public eng::Component {
  DG_COMPONENT(Counter)
 public:
  void onDestroy() override { ++world().context<Record>().seenAtDestroy; }
};

const eng::ComponentInfo& Counter::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<Counter>("Counter").build();
  return info;
}

TEST(WorldContext, OnePerWorldMadeOnFirstUseAndGoneAfterTheLastObject) {
  Record::made = 0;
  Record::gone.clear();
  eng::Log log;
  {
    eng::World a(log), b(log);
    EXPECT_EQ(Record::made, 0) << "nothing is made before it is asked for";
    Record& ra = a.context<Record>();
    EXPECT_EQ(&a.context<Record>(), &ra);
    EXPECT_EQ(ra.world, &a);
    EXPECT_NE(&b.context<Record>(), &ra);
    EXPECT_EQ(Record::made, 2);
    for (int i = 0; i < 3; ++i) a.keepAlive(a.createObject("kept" + std::to_string(i)));
    a.createObject("scene").add<Counter>();
    a.keptRoots().front()->add<Counter>();
    EXPECT_THROW(a.context<Other>(), std::logic_error);
  }
  // b went first (no objects), then a, whose record saw both of its components go.
  EXPECT_EQ(Record::gone, (std::vector<int>{0, 2}));
}

}  // namespace
