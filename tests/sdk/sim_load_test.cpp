// Loads of every primary-network format: when they complete, with what, and that nothing is delivered
// inside the call that caused it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "sim_fixture.h"

namespace sdk_test {
namespace {

using sdk::AdFormat;

// Starts a load of one format for a unit; the objects it creates stay in `held`.
struct Held {
  // Each pointer owns its ad for as long as the test body needs it. Destroying an ad object
  // cancels what it still had to deliver, so a Held has to outlive the last pump whose events the
  // test wants to see. The banner and largeBanner cases both use the banner slot.
  std::unique_ptr<sdk::InterstitialAd> interstitial;
  std::unique_ptr<sdk::BannerView> banner;
  std::unique_ptr<sdk::RewardedAd> rewarded;
  std::unique_ptr<sdk::AppOpenAd> appOpen;
  std::unique_ptr<sdk::RewardedInterstitialAd> rewardedInterstitial;
};

// One row of the parameter table. The format must be the one that start really loads, because the
// latency test configures that format and then expects the started ad to obey it. The name becomes
// part of the test name, so it has to be unique and made of letters, digits or underscores.
struct LoadCase {
  const char* name;
  AdFormat format;
  std::function<void(SimTest&, Held&, const std::string& unit)> start;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// SimTest is already a fixture with its own Test base, so only the parameter interface is mixed
// in; TestWithParam would bring a second Test base.
class SimLoad : public SimTest, public ::testing::WithParamInterface<LoadCase> {};

const LoadCase kLoadCases[] = {
    {"interstitial", AdFormat::Interstitial,
     [](SimTest& t, Held& h, const std::string& unit) {
       h.interstitial = t.sims.ads().createInterstitial(unit);
       t.watch(*h.interstitial);
       h.interstitial->load(sdk::AdRequest::Builder().build());
     }},
    {"banner", AdFormat::Banner,
     [](SimTest& t, Held& h, const std::string& unit) {
       h.banner = t.sims.ads().createBanner(unit, sdk::AdSize::Banner, sdk::AdPosition::Top);
       t.watch(*h.banner);
       h.banner->load(sdk::AdRequest::Builder().build());
     }},
    {"largeBanner", AdFormat::LargeBanner,
     [](SimTest& t, Held& h, const std::string& unit) {
       // The size decides the format: a MediumRectangle banner counts as LargeBanner, while the
       // call and the class are those of an ordinary banner.
       h.banner = t.sims.ads().createBanner(unit, sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
       t.watch(*h.banner);
       h.banner->load(sdk::AdRequest::Builder().build());
     }},
    {"rewarded", AdFormat::Rewarded,
     [](SimTest& t, Held& h, const std::string& unit) {
       h.rewarded = t.sims.ads().createRewarded(unit);
       t.watch(*h.rewarded);
       h.rewarded->load(sdk::AdRequest::Builder().build());
     }},
    {"appOpen", AdFormat::AppOpen,
     [](SimTest& t, Held& h, const std::string& unit) {
       // No ad object exists until the load completes, so there is nothing to watch beforehand.
       // The callback writes to the log itself, with the same strings that watched ads produce,
       // which lets one set of expectations serve all rows. It holds t and h by reference, so both
       // must still be alive at the pump that delivers it.
       t.sims.ads().loadAppOpen(unit, sdk::ScreenOrientation::Portrait, sdk::AdRequest::Builder().build(),
                                [&t, &h](sdk::LoadResult<sdk::AppOpenAd> r) {
                                  if (r.ad) {
                                    h.appOpen = std::move(r.ad);
                                    t.seen.push_back("loaded");
                                  } else {
                                    t.seen.push_back("failedToLoad:" + r.error->message);
                                  }
                                });
     }},
    {"rewardedInterstitial", AdFormat::RewardedInterstitial,
     [](SimTest& t, Held& h, const std::string& unit) {
       t.sims.ads().loadRewardedInterstitial(unit, sdk::AdRequest::Builder().build(),
                                             [&t, &h](sdk::LoadResult<sdk::RewardedInterstitialAd> r) {
                                               if (r.ad) {
                                                 h.rewardedInterstitial = std::move(r.ad);
                                                 t.seen.push_back("loaded");
                                               } else {
                                                 t.seen.push_back("failedToLoad:" + r.error->message);
                                               }
                                             });
     }},
};

TEST_P(SimLoad, CompletesAtItsLatencyAndNotBefore) {
  sims.config().format(GetParam().format).latency = 0.3;
  at(10.0);
  Held held;
  GetParam().start(*this, held, "unit-a");
  EXPECT_EQ(take(), Seen{}) << "delivered inside the load call";
  // Times are absolute: started at 10.0 with latency 0.3, the load is due at 10.3. It must be
  // absent at 10.29 and present in a pump at exactly the due time.
  at(10.29);
  EXPECT_EQ(take(), Seen{});
  at(10.3);
  EXPECT_EQ(take(), Seen{"loaded"});
  at(20.0);
  EXPECT_EQ(take(), Seen{}) << "a load completes once";
}

TEST_P(SimLoad, UnitOverrideFailsWithItsMessageWhileOtherUnitsFill) {
  // The override is keyed by unit, so the good unit of the same format keeps its default latency.
  // That default has to lie above 0.1 and no higher than 0.5, or the two expectations below would
  // see the wrong events.
  sims.config().setUnit("unit-bad", {{"fill", false}, {"error", "No fill for unit-bad"}, {"latency", 0.1}});
  Held bad, good;
  GetParam().start(*this, bad, "unit-bad");
  GetParam().start(*this, good, "unit-good");
  at(0.1);
  EXPECT_EQ(take(), Seen{"failedToLoad:No fill for unit-bad"});
  at(0.5);
  EXPECT_EQ(take(), Seen{"loaded"});
}

// Two tests over six rows give twelve, with names such as
// Formats/SimLoad.CompletesAtItsLatencyAndNotBefore/banner.
INSTANTIATE_TEST_SUITE_P(Formats, SimLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimTest, ZeroLatencyArrivesAtTheNextPumpAndWhatAHandlerStartsWaitsForTheOneAfter) {
  sims.config().format(AdFormat::Interstitial).latency = 0;
  auto ad = sims.ads().createInterstitial("u");
  int loads = 0;
  ad->loaded.add([&] {
    // Only the first delivery reloads, so the count settles at 2 instead of growing with each
    // pump.
    if (++loads == 1) ad->load(sdk::AdRequest::Builder().build());  // reload from inside the handler
  });
  ad->load(sdk::AdRequest::Builder().build());
  EXPECT_EQ(loads, 0);
  at(0);
  EXPECT_EQ(loads, 1);
  // The clock has not moved, yet this second pump is needed: the reload was already due at 0 but
  // was held back from the pump that started it, which keeps a zero-latency reload from looping
  // inside one pump.
  at(0);
  EXPECT_EQ(loads, 2);
}

TEST_F(SimTest, DeliveriesRunByDueTimeThenInTheOrderTheyWereScheduled) {
  sims.config().setUnit("slow", {{"latency", 0.5}});
  sims.config().setUnit("fast", {{"latency", 0.2}});
  std::vector<std::string> order;
  auto make = [&](const std::string& unit, const std::string& label) {
    auto ad = sims.ads().createInterstitial(unit);
    // The label is copied because the parameter is gone by the time the handler runs; order
    // outlives the ads and is taken by reference.
    ad->loaded.add([&order, label] { order.push_back(label); });
    ad->load(sdk::AdRequest::Builder().build());
    return ad;
  };
  // The ads stay in named variables because dropping one would cancel its load. Scheduled in this
  // order they fall due at 0.5, 0.2, 0.5 and 0.2, so the fast pair comes first and each pair keeps
  // its own order.
  auto a = make("slow", "slow-1");
  auto b = make("fast", "fast-1");
  auto c = make("slow", "slow-2");
  auto d = make("fast", "fast-2");
  at(1.0);  // all due by now, delivered in one pump
  EXPECT_EQ(order, (Seen{"fast-1", "fast-2", "slow-1", "slow-2"}));
}

TEST_F(SimTest, InitialisationCompletesAfterItsDelay) {
  sims.config().adsInitDelay = 0.2;
  int completions = 0;
  sims.ads().initialize([&](const sdk::InitStatus&) { ++completions; });
  at(0.19);
  EXPECT_EQ(completions, 0);
  at(0.2);
  EXPECT_EQ(completions, 1);
}

TEST_F(SimTest, DestroyCancelsWhatTheObjectHadStillToDeliver) {
  auto inter = sims.ads().createInterstitial("u");
  auto banner = sims.ads().createBanner("b", sdk::AdSize::Banner, sdk::AdPosition::Top);
  watch(*inter);
  watch(*banner);
  inter->load(sdk::AdRequest::Builder().build());
  banner->load(sdk::AdRequest::Builder().build());
  banner->show();
  inter->destroy();
  banner.reset();  // letting go of the object counts as destroying it
  at(5.0);
  EXPECT_EQ(take(), Seen{});
  EXPECT_FALSE(inter->isLoaded());
  EXPECT_TRUE(sims.visibleBanners().empty());
  // The simulator's own record is checked too, which shows that the load was cancelled and not
  // merely unheard by the watcher.
  EXPECT_EQ(sims.count("ads", "interstitial.loaded"), 0u);
  inter->destroy();  // a second destroy is harmless
  // Loading a destroyed ad neither throws nor delivers anything later.
  inter->load(sdk::AdRequest::Builder().build());
  at(10.0);
  EXPECT_EQ(take(), Seen{});
}

TEST_F(SimTest, ThrowingShowsAndLoadsLeaveTheAdAsItWas) {
  double t = 0;
  auto ad = loadedInterstitial("u", t);
  // Set only after the ad has loaded, so that the show is what fails.
  sims.config().format(AdFormat::Interstitial).showThrows = true;
  EXPECT_THROW(ad->show(), sdk::SdkError);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_FALSE(sims.fullscreen());

  // A reload that throws must not cost the ad it already holds.
  sims.config().format(AdFormat::Interstitial).loadThrows = true;
  EXPECT_THROW(ad->load(sdk::AdRequest::Builder().build()), sdk::SdkError);
  EXPECT_TRUE(ad->isLoaded());

  // The unit's setting wins over the format's, which is explicitly false on the next line.
  sims.config().setUnit("thrower", {{"showThrows", true}});
  sims.config().format(AdFormat::Banner).showThrows = false;
  auto banner = sims.ads().createBanner("thrower", sdk::AdSize::Banner, sdk::AdPosition::Top);
  EXPECT_THROW(banner->show(), sdk::SdkError);
  sims.config().format(AdFormat::AppOpen).loadThrows = true;
  // The error comes out of the call itself and not through the callback, which is empty here.
  EXPECT_THROW(sims.ads().loadAppOpen("a", sdk::ScreenOrientation::Portrait, sdk::AdRequest::Builder().build(), {}),
               sdk::SdkError);
}

TEST_F(SimTest, RequestExtrasAreRecordedWithEveryLoad) {
  const auto npa = sdk::AdRequest::Builder().addExtra("npa", "1").build();
  auto inter = sims.ads().createInterstitial("i");
  inter->load(npa);
  auto banner = sims.ads().createBanner("b", sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
  banner->load(sdk::AdRequest::Builder().addExtra("npa", "0").build());
  // Empty callbacks will do, since this test never pumps and looks only at what the load calls
  // record.
  sims.ads().loadAppOpen("a", sdk::ScreenOrientation::Portrait, npa, {});
  sims.ads().loadRewardedInterstitial("ri", sdk::AdRequest::Builder().build(), {});

  const auto extrasOf = [&](const char* name) {
    const auto rs = sims.recordsNamed("ads", name);
    // Anything but exactly one record yields a string that equals none of the expected objects, so
    // a lost or doubled record fails the comparison without indexing an empty list.
    return rs.size() == 1 ? rs[0].args.at("extras") : nlohmann::json("missing");
  };
  EXPECT_EQ(extrasOf("interstitial.load"), (nlohmann::json{{"npa", "1"}}));
  EXPECT_EQ(extrasOf("largeBanner.load"), (nlohmann::json{{"npa", "0"}}));
  EXPECT_EQ(extrasOf("appOpen.load"), (nlohmann::json{{"npa", "1"}}));
  // A request without extras is recorded as an empty object; a default-constructed json would be
  // null and would not match.
  EXPECT_EQ(extrasOf("rewardedInterstitial.load"), nlohmann::json::object());
  EXPECT_EQ(sims.recordsNamed("ads", "appOpen.load")[0].args.at("orientation"), "Portrait");
}

}  // namespace
}  // namespace sdk_test
