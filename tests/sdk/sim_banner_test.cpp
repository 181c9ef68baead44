// Banners take their place on screen once they are shown and have an ad, in either order.
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace sdk_test {
namespace {

using sdk::AdFormat;

TEST_F(SimTest, BannerShownBeforeItsAdArrivesAppearsWhenTheAdArrives) {
  auto banner = sims.ads().createBanner("b", sdk::AdSize::Banner, sdk::AdPosition::Top);
  banner->load(sdk::AdRequest::Builder().build());
  banner->show();
  EXPECT_TRUE(sims.visibleBanners().empty());
  at(0.5);
  const auto shown = sims.visibleBanners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].unitId, "b");
  EXPECT_EQ(shown[0].format, AdFormat::Banner);
  EXPECT_EQ(shown[0].size, sdk::AdSize::Banner);
  EXPECT_EQ(shown[0].position, sdk::AdPosition::Top);

  banner->hide();
  EXPECT_TRUE(sims.visibleBanners().empty());
  banner->show();
  EXPECT_EQ(sims.visibleBanners().size(), 1u) << "a loaded banner shows at once";
  banner->destroy();
  EXPECT_TRUE(sims.visibleBanners().empty());
  banner->show();
  EXPECT_TRUE(sims.visibleBanners().empty()) << "a destroyed banner stays gone";
}

TEST_F(SimTest, BannerLoadedBeforeItIsShownAppearsWhenShownAndBothSizesCanBeUp) {
  auto small = sims.ads().createBanner("s", sdk::AdSize::Banner, sdk::AdPosition::Top);
  auto large = sims.ads().createBanner("l", sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
  small->load(sdk::AdRequest::Builder().build());
  large->load(sdk::AdRequest::Builder().build());
  at(0.5);
  EXPECT_TRUE(sims.visibleBanners().empty()) << "loaded but not shown";
  small->show();
  large->show();
  const auto shown = sims.visibleBanners();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].format, AdFormat::LargeBanner);
  EXPECT_EQ(shown[1].size, sdk::AdSize::MediumRectangle);
}

TEST_F(SimTest, BannerWhoseLoadFailedShowsNothing) {
  sims.config().format(AdFormat::Banner).fill = false;
  auto banner = sims.ads().createBanner("b", sdk::AdSize::Banner, sdk::AdPosition::Top);
  watch(*banner);
  banner->load(sdk::AdRequest::Builder().build());
  banner->show();
  at(1);
  EXPECT_EQ(take(), Seen{"failedToLoad:No fill."});
  EXPECT_TRUE(sims.visibleBanners().empty());
}

}  // namespace
}  // namespace sdk_test
