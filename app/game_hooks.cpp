#include "app/ads_hooks.h"
#include "app/replay.h"
#include "game/audio/sound_effect_play.h"
#include "game/screens/selection_scipt.h"
#include "game/state/static_variables.h"

namespace app {

void applyChoice(const Options& opts) {
  if (opts.patient) game::StaticVariables::CharacterSelect = *opts.patient;
  if (opts.ailment) game::StaticVariables::SurgeryNumber = *opts.ailment;
}

ReplayHooks gameReplayHooks(Session& s) {
  ReplayHooks h;
  h.ads = [&s] { return adsProps(s); };
  h.eventLogged = [&s](const std::string& name) { return analyticsEventLogged(s, name); };
  h.state = [] {
    Props p = game::StaticVariables::describeAll();
    p.emplace_back("levelNo", std::to_string(game::SelectionScipt::levelNo));
    return p;
  };
  h.sounds = [] { return game::SoundEffectPlay::takePlayed(); };
  return h;
}

}  // namespace app
