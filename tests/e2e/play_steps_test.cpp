// The words of the play steps' conditions (app/play_steps.h) on a shipped screen: what each test word sees,
// "and" binding closer than "or", "not", names that follow the ailment; and the words that do not read.
#include <stdexcept>
#include <string>

#include "app/play_steps.h"
#include "screen_fixture.h"

namespace {

using namespace dg_test;

class PlaySteps : public ScreenTest {};

TEST_F(PlaySteps, ConditionsReadTheScreenAsAPlayerSeesIt) {
  startScene("GamePlay2", 1, 2);
  struct Case {
    const char* text;
    bool holds;
  };
  const Case cases[] = {
      {"free trayCotton", true},
      {"locked trayKnife", true},
      {"free trayKnife", false},
      {"flag canStich1", true},
      {"flag knifeBool", false},
      {"not flag knifeBool", true},
      {"shown trayCotton and image trayCotton", true},
      {"shown ThirdScreen", false},
      {"not shown ThirdScreen", true},
      {"free trayKnife or flag knifeBool", false},
      {"flag knifeBool or free trayCotton and locked trayKnife", true},  // "and" first
      {"free trayCotton and free trayKnife or flag knifeBool", false},
      {"settled trayCotton", true},
      {"shown boneLeg/boneHand", false},     // in the closed bone view
      {"shown Character2/Character1", true},  // patient 1 with the hand's ailment: the second name
      {"shown Character1/Character2", false},
      {"above trayCotton -1000", true},
      {"above trayCotton 1000", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::Condition(c.text).holds(session()), c.holds) << c.text;
  EXPECT_FALSE(app::Condition().holds(session())) << "an empty condition never holds";
  EXPECT_EQ(app::Name("legColl/HandCollider").in(world()), "HandCollider");
  EXPECT_EQ(app::Name("trayCotton").in(world()), "trayCotton");

  sv().SurgeryNumber = 1;
  EXPECT_TRUE(app::Condition("shown Character1/Character2").holds(session()));
  EXPECT_EQ(app::Name("legColl/HandCollider").in(world()), "legColl");
}

TEST(PlayStepWords, AConditionThatDoesNotReadIsAMistake) {
  for (const char* bad : {"fly trayKnife", "flag noSuchFlag", "shown", "turned InjectionObj", "free trayKnife now",
                          "not", "free trayKnife and", "above needle high"})
    EXPECT_THROW(app::Condition{bad}, std::logic_error) << bad;
}

}  // namespace
