#pragma once

namespace sdk {
class MobileAds;
class Mediation;
class Analytics;
}  // namespace sdk

namespace game {

// The outside services the game talks to, set by the app before the first scene loads (a device build
// would put the vendors' libraries behind the same interfaces). Null when a run has none.
struct Services {
  static inline sdk::MobileAds* ads = nullptr;
  static inline sdk::Mediation* mediation = nullptr;
  static inline sdk::Analytics* analytics = nullptr;
};

}  // namespace game
