#include "app/ads_hooks.h"
#include "app/replay.h"
#include "game/audio/sound_effect_play.h"
#include "game/screens/selection_scipt.h"
#include "game/state/static_variables.h"

namespace app {

void applyChoice(Session& s, const Options& opts) {
  game::StaticVariables& sv = game::StaticVariables::of(s.world());
  if (opts.patient) sv.CharacterSelect = *opts.patient;
  if (opts.ailment) sv.SurgeryNumber = *opts.ailment;
}

ReplayHooks gameReplayHooks(Session& s) {
  ReplayHooks h;
  h.ads = [&s] { return adsProps(s); };
  h.eventLogged = [&s](const std::string& name) { return analyticsEventLogged(s, name); };
  h.state = [&s] {
    Props p = game::StaticVariables::of(s.world()).describeAll();
    p.emplace_back("levelNo", std::to_string(game::SelectionScipt::of(s.world()).levelNo));
    return p;
  };
  h.sounds = [&s] { return game::SoundEffectPlay::takePlayed(s.world()); };
  return h;
}

}  // namespace app
