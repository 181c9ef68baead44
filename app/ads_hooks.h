#pragma once
#include <string>

#include "app/describe.h"
#include "app/session.h"

namespace app {

// What a replay prints and expects of the ad stack: the banner state of the ad wrapper (currentBanner,
// previousBanner as Nothing / Smart / Big), the app-open permission flag (_bShowOpenAppNow), and for each
// format (inter, rewarded, banner, bigBanner, appOpen, rewardedInterstitial) whether an ad is loaded,
// whether a load is in flight, and the index of the identifier in use: "inter.loaded", "inter.loading",
// "inter.index" ..., then "fullscreen", the format of the full-screen ad on screen or "none".
// Flags print as 1 / 0; a part of the stack that is not there prints its defaults.
// A banner counts as loaded while its view has an ad and is on screen (the game shows banners as it loads
// them); the app-open and rewarded-interstitial loads keep no flag of their own, so theirs is read off the
// services: a load asked for and not yet answered.
Props adsProps(Session& s);

// Whether the analytics service received an event of exactly that name in this session.
bool analyticsEventLogged(Session& s, const std::string& name);

// For autoplay, every frame: when a full-screen ad is up and its close control shows, taps "AdClose"
// through the pointer (down and up on its centre, handled at the next frame) and returns true.
bool closeAdWhenPossible(Session& s);

}  // namespace app
