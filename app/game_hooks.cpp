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
  (void)s;
  ReplayHooks h;
  h.state = [] {
    Props p = game::StaticVariables::describeAll();
    p.emplace_back("levelNo", std::to_string(game::SelectionScipt::levelNo));
    return p;
  };
  h.sounds = [] { return game::SoundEffectPlay::takePlayed(); };
  return h;
}

}  // namespace app
