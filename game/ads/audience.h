#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/ad_types.h"
#include "sdk/mediation/mediation.h"

namespace eng {
class World;
}

namespace game {

// Who a build of the game is made for. The general build is the game as it always was; the children's
// build is the same game under the rules that app stores and privacy laws set for apps made for
// children: every ad request child-directed and non-personalised with the all-audiences rating, no
// consent question, no app-open ads, interstitials only between screens and spaced out, banners only on
// the main menu, and a grown-up's check before any web page or rewarded ad.
enum class Audience { General, Children };
std::string_view name(Audience a);
std::optional<Audience> audienceFromName(std::string_view text);

// The audience of this build. The command line sets it before the game starts (from the build's data
// file, or its --audience option); it outlives the class-wide resets of a new run, because it belongs to
// the build, not to a run.
struct BuildAudience {
  static inline Audience current = Audience::General;
  static bool children() { return current == Audience::Children; }
};

// The build's audience file under the game's data: {"audience": "general" | "children"}.
constexpr const char* kAudienceFile = "audience.json";
// Reads <assets>/audience.json. A missing file is the general build. False with "file: /path: message"
// in `error` when the file is there but unusable.
bool readAudienceFile(const std::filesystem::path& assets, Audience& out, std::string& error);

// The request of every ad load of every format: in the general build it carries "npa" = "1" (no
// personalised ads) unless the player consented, and "0" when they did; in the children's build it is
// child_safe::request(), whatever was stored.
sdk::AdRequest adRequest(bool consent);

namespace child_safe {

// What the children's build tells the ad service before it starts: the app is child-directed, rated G.
sdk::RequestTags tags();

// The request every ad of the children's build is loaded with: child-directed, non-personalised, rated G.
sdk::AdRequest request();

// The interstitial placements that lie between screens (the loading screens and a completed treatment);
// the children's build shows interstitials only there.
bool betweenScreens(sdk::Placeholder p);

// Interstitials of the children's build: none in the first kQuietStart seconds of a run, then at most one
// every kSpacing seconds, counted on real time from the last one handed to an ad source.
struct InterstitialPacing {
  static constexpr double kQuietStart = 120;
  static constexpr double kSpacing = 180;
  static inline std::optional<double> lastShown;

  static bool allows(double now) {
    return now >= kQuietStart && (!lastShown || now - *lastShown >= kSpacing);
  }
  static void shown(double now) { lastShown = now; }
  static void reset() { lastShown.reset(); }
};

// The one screen that may carry a banner in the children's build.
constexpr const char* kBannerScreen = "MainMenu";

}  // namespace child_safe

}  // namespace game
