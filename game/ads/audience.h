#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/session_state.h"
#include "sdk/ads/ad_types.h"
#include "sdk/mediation/mediation.h"

namespace game {

// Who a build of the game is made for. The general build is the game as it always was; the children's
// build is the same game under the rules that app stores and privacy laws set for apps made for
// children: every ad request child-directed and non-personalised with the all-audiences rating, no
// consent question, no app-open ads, interstitials only between screens and spaced out, banners only on
// the main menu, and a grown-up's check before any web page or rewarded ad. Audience, which names the
// two, is declared with the session's state (game/state/session_state.h).
std::string_view name(Audience a);
std::optional<Audience> audienceFromName(std::string_view text);

// The audience of the session's build: BuildAudience::of(world).current. The app sets it before the
// first scene loads (from the build's data file, or the --audience option).
struct BuildAudience {
  static SessionState::Build& of(eng::World& w) { return SessionState::of(w).build; }
  static bool children(eng::World& w) { return of(w).current == Audience::Children; }
};

// The build's audience file under the game's data: {"audience": "general" | "children"}.
constexpr const char* kAudienceFile = "audience.json";
// Reads <assets>/audience.json. A missing file is the general build. False with "file: /path: message"
// in `error` when the file is there but unusable.
bool readAudienceFile(const std::filesystem::path& assets, Audience& out, std::string& error);

// The request of every ad load of every format: in the general build it carries "npa" = "1" (no
// personalised ads) unless the player consented, and "0" when they did; in the children's build it is
// child_safe::request(), whatever was stored.
sdk::AdRequest adRequest(eng::World& w, bool consent);

namespace child_safe {

// What the children's build tells the ad service before it starts: the app is child-directed, rated G.
sdk::RequestTags tags();

// The request every ad of the children's build is loaded with: child-directed, non-personalised, rated G.
sdk::AdRequest request();

// The interstitial placements that lie between screens (the loading screens and a completed treatment);
// the children's build shows interstitials only there.
bool betweenScreens(sdk::Placeholder p);

// Interstitials of the children's build: none in the first kQuietStart seconds of a run, then at most one
// every kSpacing seconds, counted on real time from the last one handed to an ad source (of(w).lastShown).
struct InterstitialPacing {
  static constexpr double kQuietStart = 120;
  static constexpr double kSpacing = 180;

  static SessionState::Pacing& of(eng::World& w) { return SessionState::of(w).pacing; }
  static bool allows(eng::World& w, double now) {
    const std::optional<double>& last = of(w).lastShown;
    return now >= kQuietStart && (!last || now - *last >= kSpacing);
  }
  static void shown(eng::World& w, double now) { of(w).lastShown = now; }
};

// The one screen that may carry a banner in the children's build.
constexpr const char* kBannerScreen = "MainMenu";

}  // namespace child_safe

}  // namespace game
