#include <gtest/gtest.h>

#include <random>

#include "engine/core/log.h"
#include "engine/core/world.h"

// A seeded run draws the same ailments on every build: the world's draw is its own, and on the desktop
// it is exactly what the standard library's distribution gives for the same generator.
#if defined(__GLIBCXX__)
TEST(Random, DrawsWhatTheDesktopLibraryDraws) {
  const struct {
    int lo, hi;
  } ranges[] = {{1, 3}, {0, 2}, {-5, 5}, {0, 7}, {10, 1010}, {0, 1 << 20}, {-2000000000, 2000000000}};
  for (const std::uint64_t seed : {1u, 7u, 42u, 123456789u}) {
    for (const auto& r : ranges) {
      eng::Log log;
      eng::World w(log);
      w.seed(seed);
      std::mt19937 ref(static_cast<std::mt19937::result_type>(seed));
      for (int i = 0; i < 300; ++i)
        ASSERT_EQ(w.randomRange(r.lo, r.hi), std::uniform_int_distribution<int>(r.lo, r.hi - 1)(ref))
            << "seed " << seed << " range " << r.lo << ".." << r.hi << " draw " << i;
    }
  }
}
#endif

TEST(Random, AnEmptyRangeGivesItsStart) {
  eng::Log log;
  eng::World w(log);
  EXPECT_EQ(w.randomRange(4, 4), 4);
  EXPECT_EQ(w.randomRange(4, 2), 4);
}
