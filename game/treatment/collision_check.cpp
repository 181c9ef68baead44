/*
 * Turns the touch of a tool on a treatment target into the matching treatment step, and describes
 * the component to the engine so that scenes can set its fields and start its sequences by name. A
 * contact enters through the trigger handler, which picks a step by the name of the tool's object
 * and hands that object on. The steps share the sound helpers here, which rely on the reference to
 * "SoundEffects" taken when the component starts; until then they find no player.
 */
#include "game/treatment/collision_check.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/audio/sound_effect_play.h"

namespace game {

using C = CollisionCheck;

// Builds the description on the first call and returns the same object afterwards. The quoted
// names are what scenes and startRoutine go by, so they must stay in step with their users when a
// member is renamed: stopMoveWith, for instance, asks for "StopMove" as text. A published name may
// differ from its member, as "CreamAnimation" does, which runs CreamAnimationFromScene.
const eng::ComponentInfo& CollisionCheck::typeInfo() {
  // The needsWhen lists are keyed by the target, not the tool, so targets of one family can
  // differ: "bone1" and "bone2" list "Tool1clamp", while "bone3" lists "dropperTray". A step that
  // starts using another named object needs that name added under its target.
  static const eng::ComponentInfo info =
      eng::Declare<CollisionCheck>("CollisionCheck")
          .field("upperBp", &C::upperBp)
          .field("lowerBp", &C::lowerBp)
          .field("sugarChk", &C::sugarChk)
          .field("ThirdScreen", &C::ThirdScreen)
          .field("boneLeg", &C::boneLeg)
          .field("boneHand", &C::boneHand)
          .field("layAt", &C::layAt)
          .field("sawFrom", &C::sawFrom)
          .field("sawTo", &C::sawTo)
          .field("nextHintAt", &C::nextHintAt)
          .field("hintAt", &C::hintAt)
          .field("hintFrom", &C::hintFrom)
          .field("hintTo", &C::hintTo)
          .field("openFrom", &C::openFrom)
          .field("openTo", &C::openTo)
          .field("otherHalfFrom", &C::otherHalfFrom)
          .field("otherHalfTo", &C::otherHalfTo)
          .field("clampAngle", &C::clampAngle)
          // Wound steps.
          .routine("StopMove", &C::StopMove)
          .routine("ScissorAnimation", &C::ScissorAnimation)
          .routine("StichingAnimationHandler", &C::StichingAnimationHandler)
          .method("EnableCameraTag", eng::kCall | eng::kHandler, &C::EnableCameraTag)
          // Bone steps.
          .routine("clampHandle", &C::clampHandle)
          // Sequences the scene may start.
          .routine("ScarGameAnimations", &C::ScarGameAnimations)
          .routine("StartBpAnimation", &C::StartBpAnimation)
          .method("bpTextAnimation", eng::kCall | eng::kHandler, &C::bpTextAnimation)
          .routine("BpMachineBack", &C::BpMachineBack)
          .routine("StopSethAnimation", &C::StopSethAnimation)
          .routine("SugarMachinePos", &C::SugarMachinePos)
          .routine("StartSugarAnimation", &C::StartSugarAnimation)
          .method("sugarTextAnimation", eng::kCall | eng::kHandler, &C::sugarTextAnimation)
          .routine("sugarMachineBack", &C::sugarMachineBack)
          .routine("CreamAnimation", &C::CreamAnimationFromScene)
          .routine("HideSqueezeAnim", &C::HideSqueezeAnim)
          .routine("MoveOutTray", &C::MoveOutTray)
          .routine("ChangeTrayItems", &C::ChangeTrayItems)
          .routine("MoveBackTweezerGp2", &C::MoveBackTweezerGp2)
          .routine("MoveBackLaserGp2", &C::MoveBackLaserGp2)
          .routine("BandagAnimation", &C::BandagAnimation)
          .routine("MoveBack", &C::MoveBack)
          .routine("EnableBandage", &C::EnableBandage)
          .routine("EnableToolHints", &C::EnableToolHints)
          .routine("HideParticles1", &C::HideParticles1)
          .routine("HideParticles2", &C::HideParticles2)
          .routine("HideParticles3", &C::HideParticles3)
          .routine("HideParticles4", &C::HideParticles4)
          .routine("HideParticles5", &C::HideParticles5)
          .routine("HideParticles6", &C::HideParticles6)
          // Names the reactions look up, by the target that reacts (the tool itself comes with the
          // contact). The machine sequences name their own objects; only scenes that start them need those.
          .needs({"SoundEffects"})
          .needsWhen("trayCotton", {"oitment"})
          .needsWhen("oitment", {"trayCotton", "AppliedHint", "pointHand", "ToolHint", "trayKnife"})
          .needsWhen("knifeCollider", {"trayKnife"})
          .needsWhen("scissor2Collider",
                     {"AppliedHint", "ToolHint", "trayScissor2", "scissor2", "trayScissor1", "scissor1"})
          .needsWhen("scissor1Collider",
                     {"AppliedHint", "trayScissor1", "scissor1", "scissor2", "cut", "trayCamera", "ToolHint"})
          .needsWhen("cameraCollider", {"AppliedHint", "trayCamera", "BoneTreatmentBg", "ToolHint", "Coverleg"})
          .needsWhen("stichCollider1", {"AppliedHint", "circleHint", "cut", "Stich1"})
          .needsWhen("stichCollider2", {"circleHint", "Stich1", "Stich2"})
          .needsWhen("stichCollider3", {"circleHint", "Stich2", "Stich3"})
          .needsWhen("stichCollider4", {"circleHint", "Stich3", "Stich4", "NextGameplay2"})
          .needsWhen("bone1", {"circleHint3", "ToolHint2", "Tool1clamp"})
          .needsWhen("bone2", {"circleHint3", "ToolHint2", "Tool1clamp"})
          .needsWhen("bone3", {"circleHint3", "ToolHint2", "dropperTray"})
          .needsWhen("dropperCollide", {"dropperTray", "ToolHint2", "circleHint3"})
          .build();
  return info;
}

void CollisionCheck::start() {
  eng::Object& sfx = world().need("SoundEffects", this);
  if (!world().isStandIn(sfx)) soundEffects_ = sfx.ref();
  MSState = sfx.get<SoundEffectPlay>();
  MSState2 = sfx.get<eng::AudioSource>();
}

// Looks the player up again on each call, because the object can go away while this component
// lives on. MSState is rewritten with the result, so callers should use the returned pointer and
// test it for nullptr.
SoundEffectPlay* CollisionCheck::effects() {
  eng::Object* o = soundEffects_.get();
  MSState = o ? o->get<SoundEffectPlay>() : nullptr;
  return MSState;
}

// Same fresh lookup for the audio source, kept apart from the player: an object carrying just one
// of the two components gives nullptr for the other.
eng::AudioSource* CollisionCheck::effectsSource() {
  eng::Object* o = soundEffects_.get();
  MSState2 = o ? o->get<eng::AudioSource>() : nullptr;
  return MSState2;
}

// Without a player the request is dropped silently, so a treatment step goes on without sound. The
// delay is passed to the player; nothing waits here.
void CollisionCheck::playEffect(Sfx effect, float delay) {
  if (SoundEffectPlay* fx = effects()) fx->audioClipSound(effect, delay);
}

// The object is looked up at the moment of the call, not when the routine gets to run.
void CollisionCheck::stopMoveWith(std::string_view name) { startRoutine("StopMove", world().find(name)); }

// The tool names are tried in this order; the first that matches decides, even when its step does not
// fit the target or the flags.
void CollisionCheck::onTriggerEnter(eng::Object& tool) {
  // Names are compared whole and case matters: "scissor1" starts a step, while "trayScissor1"
  // matches no branch and the contact does nothing.
  const std::string& name = tool.name();
  if (name == "trayCotton")
    cottonContact(tool);
  else if (name == "trayKnife")
    knifeContact(tool);
  else if (name == "scissor2")
    scissor2Contact(tool);
  else if (name == "scissor1")
    scissor1Contact(tool);
  else if (name == "trayCamera")
    cameraContact(tool);
  else if (name == "needle")
    needleContact(tool);
  else if (name == "Tool1clamp")
    clampContact(tool);
  else if (name == "dropper")
    dropperContact(tool);
}

// Gives the world the shared description; registering with a second world reuses the one already
// built.
void registerTreatment(eng::World& world) { world.registerKind(CollisionCheck::typeInfo()); }

}  // namespace game
