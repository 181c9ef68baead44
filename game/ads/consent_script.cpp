#include "game/ads/consent_script.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/input_file.h"
#include "engine/io/field_context.h"
#include "engine/io/settings_store.h"
#include "engine/platform/platform.h"
#include "game/ads/audience.h"

namespace game {

namespace {

eng::ComponentInfo declare() {
  eng::ComponentInfo info = eng::Declare<ConsentScript>("ConsentScript")
                                .field("PrivacyPolicy", &ConsentScript::PrivacyPolicy)
                                .field("dialog", &ConsentScript::dialog)
                                .handler("ShowConsentDialog", &ConsentScript::ShowConsentDialog)
                                .handler("Yes", &ConsentScript::Yes)
                                .handler("No", &ConsentScript::No)
                                .handler("Decline", &ConsentScript::Decline)
                                .handler("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
                                .build();
  // The privacy page is handed to the device's browser, which takes web addresses only: a build whose
  // address is anything else does not start.
  info.fields["PrivacyPolicy"] = [](eng::Component& c, const nlohmann::json& j, eng::FieldContext& ctx) {
    std::string& out = static_cast<ConsentScript&>(c).PrivacyPolicy;
    const std::size_t before = ctx.errorCount();
    eng::field::set(out, j, ctx);
    if (ctx.errorCount() == before && !eng::isPageAddress(out))
      ctx.error("expected an http or https address or a page of the game (privacy.html), found '" +
                eng::excerpt(out) + "'");
  };
  return info;
}

}  // namespace

const eng::ComponentInfo& ConsentScript::typeInfo() {
  static const eng::ComponentInfo info = declare();
  return info;
}

bool ConsentScript::showConsent(const eng::SettingsStore& settings) {
  return settings.getInt(kShowConsentKey, 0) == 0;
}

bool ConsentScript::getuserconsent(const eng::SettingsStore& settings) {
  return settings.getInt(kSetConsentKey, 0) != 0;
}

bool ConsentScript::personalisedAds(const eng::SettingsStore& settings) {
  return !BuildAudience::children() && settings.getInt(kSetConsentKey, 0) == 1;
}

void ConsentScript::start() {
  if (BuildAudience::children()) {
    // Nothing to consent to: the children's build never asks for personalised ads. The stored answer of
    // an earlier build is left as it is.
    world().setTimeScale(1);
    if (eng::Object* d = dialog.get()) d->setActive(false);
    log().debug("Consent not asked: the children's build requests no personalised ads");
    return;
  }
  const bool due = showConsent(world().settings());
  world().setTimeScale(due ? 0.f : 1.f);
  if (eng::Object* d = dialog.get()) d->setActive(due);
  if (!due)
    log().debug(world().settings().getInt(kSetConsentKey, 0) == 1 ? "Consent Given as True"
                                                                   : "Consent Given as False");
  log().debug("Initailizing start called...");
}

void ConsentScript::ShowConsentDialog() {
  if (BuildAudience::children()) return;
  if (eng::Object* d = dialog.get()) d->setActive(true);
}

void ConsentScript::close() {
  if (eng::Object* d = dialog.get()) d->setActive(false);
  world().setTimeScale(1);
}

void ConsentScript::logAnswer(const char* button) {
  log().debug(std::string("Consent: ") + button + " pressed Consent Given " +
              std::to_string(world().settings().getInt(kSetConsentKey, 0)));
}

void ConsentScript::Yes() {
  close();
  // The answer and its shown flag are one save: a kill between them cannot leave the question dealt
  // with and the answer missing.
  world().settings().setInts({{kShowConsentKey, 1}, {kSetConsentKey, 1}});
  logAnswer("Yes");
}

void ConsentScript::No() {
  close();
  world().settings().setInts({{kShowConsentKey, 1}, {kSetConsentKey, 0}});
  logAnswer("No");
}

void ConsentScript::Decline() {
  close();
  world().settings().setInt(kSetConsentKey, 0);
  logAnswer("Decline");
}

void ConsentScript::openPrivacyPolicy() {
  world().settings().setInt(kShowConsentKey, 1);
  if (!world().platform().openUrl(PrivacyPolicy))
    log().error("the privacy page '" + eng::excerpt(PrivacyPolicy) + "' could not be opened");
}

}  // namespace game
