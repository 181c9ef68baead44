#include "app/ads_hooks.h"

#include "app/ad_overlay.h"
#include "engine/core/world.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/rewarded_interstital_manager.h"
#include "sdk/sim/sim_services.h"

namespace app {

namespace {

const char* bannerName(game::AdsWrapper::CurrentBanner b) {
  switch (b) {
    case game::AdsWrapper::CurrentBanner::Nothing: return "Nothing";
    case game::AdsWrapper::CurrentBanner::Smart: return "Smart";
    case game::AdsWrapper::CurrentBanner::Big: return "Big";
  }
  return "Nothing";
}

void format(Props& out, const char* key, bool loaded, bool loading, int index) {
  const std::string k(key);
  out.emplace_back(k + ".loaded", eng::describeFlag(loaded));
  out.emplace_back(k + ".loading", eng::describeFlag(loading));
  out.emplace_back(k + ".index", std::to_string(index));
}

bool onScreen(const sdk::SimServices& sv, const sdk::BannerView* view) {
  if (!view) return false;
  for (const sdk::VisibleBanner& b : sv.visibleBanners())
    if (b.unitId == view->unitId() && b.size == view->size() && b.position == view->position()) return true;
  return false;
}

// Loads of a full-screen format through the service that have not been answered yet.
bool loadPending(const sdk::SimServices& sv, sdk::AdFormat f) {
  const std::string p = std::string(sdk::name(f)) + ".";
  const std::size_t asked = sv.count("ads", p + "load");
  const std::size_t answered = sv.count("ads", p + "loadThrew") + sv.count("ads", p + "loaded") +
                               sv.count("ads", p + "failedToLoad");
  return asked > answered;
}

}  // namespace

Props adsProps(Session& s) {
  using game::AdNetManager;
  const sdk::SimServices::Looking looking(s.services());  // asking whether an ad is loaded is no call
  const sdk::SimServices& sv = s.services();
  Props out;
  const game::AdsWrapper* w = game::AdsWrapper::Instance();
  out.emplace_back("currentBanner", bannerName(w ? w->_currentBanner : game::AdsWrapper::CurrentBanner::Nothing));
  out.emplace_back("previousBanner", bannerName(w ? w->_previousBanner : game::AdsWrapper::CurrentBanner::Nothing));
  out.emplace_back("_bShowOpenAppNow", eng::describeFlag(game::AppOpenAdManager::_bShowOpenAppNow));

  const AdNetManager* m = AdNetManager::adManager;
  format(out, "inter", m && m->interstitial && m->interstitial->isLoaded(), m && m->isInterLoading,
         m ? m->interIndex : 0);
  format(out, "rewarded", m && m->rewardedAd && m->rewardedAd->isLoaded(), m && m->isRewardedLoading,
         m ? m->rewardedIndex : 0);
  format(out, "banner", m && onScreen(sv, m->bannerView.get()), m && m->isBannerLoading, m ? m->bannerIndex : 0);
  format(out, "bigBanner", m && onScreen(sv, m->largeBannerView.get()), m && m->isBigBannerLoading,
         m ? m->BigBannerIndex : 0);

  const game::AppOpenAdManager* a = game::AppOpenAdManager::Instance();
  format(out, "appOpen", a && a->ad, loadPending(sv, sdk::AdFormat::AppOpen), a ? a->appOpenIndex : 0);
  const game::RewardedInterstitalManager* r = game::RewardedInterstitalManager::Instance();
  format(out, "rewardedInterstitial", r && r->_ad, loadPending(sv, sdk::AdFormat::RewardedInterstitial),
         r ? r->RewardedIndex : 0);

  const auto up = sv.fullscreen();
  out.emplace_back("fullscreen", up ? std::string(sdk::name(up->format)) : std::string("none"));
  return out;
}

bool analyticsEventLogged(Session& s, const std::string& name) {
  return s.services().eventLogged(name);
}

bool closeAdWhenPossible(Session& s) {
  const auto ad = s.services().fullscreen();
  if (!ad || !ad->closeVisible) return false;
  eng::Object* close = s.findActive(AdOverlay::kCloseName);
  if (!close) return false;  // the overlay shows it at the next frame
  // Straight to the world's input, so that the session's own pointer (a drag autoplay may be making)
  // stays where it is.
  const eng::Vec2 p = s.canvasToScreen(centreOf(*close));
  s.world().queueInput({eng::InputEvent::Type::PointerDown, p.x, p.y});
  s.world().queueInput({eng::InputEvent::Type::PointerUp, p.x, p.y});
  return true;
}

}  // namespace app
