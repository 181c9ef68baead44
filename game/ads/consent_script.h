#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class SettingsStore;
}

namespace game {

// Asks the player once whether ads may be personalised and stores the answer. While the question is
// open the game stands still (time scale 0). It never talks to the ad networks: the ad stack reads the
// stored answer ("setConsent") the next time it starts. The children's build never shows the dialog
// (there is nothing to consent to) and leaves the stored keys untouched.
//
// Settings: "showConsent" 0 = the question is due, 1 = dealt with (Yes, No, or the privacy page opened);
// "setConsent" 1 = consent to personalised ads, 0 = none.
class ConsentScript : public eng::Component {
  DG_COMPONENT(ConsentScript)
 public:
  static constexpr const char* kShowConsentKey = "showConsent";
  static constexpr const char* kSetConsentKey = "setConsent";

  // Set in the scene.
  std::string PrivacyPolicy;  // the privacy page, an http or https address
  eng::Ref dialog;            // the dialog panel with its buttons

  // True while the question is still due.
  static bool showConsent(const eng::SettingsStore& settings);
  // True when the stored answer is anything but "no consent".
  static bool getuserconsent(const eng::SettingsStore& settings);
  // Whether ad requests may be personalised: only after a yes ("setConsent" 1), never in the children's
  // build. Every ad request of every format follows this.
  static bool personalisedAds(const eng::SettingsStore& settings);

  void start() override;

  void ShowConsentDialog();
  void Yes();
  void No();
  void Decline();
  void openPrivacyPolicy();

 private:
  void close();
  void logAnswer(const char* button);
};

}  // namespace game
