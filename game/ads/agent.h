#pragma once
#include "engine/core/component.h"

namespace game {

// A panel of test buttons for the mediation service; nothing in the game calls it.
class Agent : public eng::Component {
  DG_COMPONENT(Agent)
 public:
  void IS_mediation_Initaialized();
  void Do_initializeMediation();
  void Call_mediationInterstital();
  void MediationRewarded();
  void CallInterstitial();
};

}  // namespace game
