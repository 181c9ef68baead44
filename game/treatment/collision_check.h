#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/audio/sound_effect.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
class World;
}  // namespace eng

namespace game {

class SoundEffectPlay;

// The reaction of one target area of the wound-surgery screen ("oitment", "knifeCollider",
// "scissor2Collider", "scissor1Collider", "cameraCollider", "stichCollider1".."stichCollider4", the bones
// "bone1".."bone3" and the drop spot "dropperCollide"). When a dragged tool's trigger area enters the
// target's, onTriggerEnter picks the step by the tool's name, the target's own name and the treatment
// flags, and runs it once: it locks and places the tool, moves the hints, asks for a sound effect, sets
// the step's flag and starts the timed routines that unlock the next tool.
//
// The component also carries sequences that no reaction starts and the scene may start by name: the
// three diagnostic machines with their counting displays, the tray change, tool returns, the bandage and
// a cream squeeze.
//
// Every routine is declared by its own name and started by name with one scene object (or none).
// CreamAnimation works on two objects: code calls CreamAnimation(tube, cream); the scene starts the
// routine "CreamAnimation" with the tube alone, and the cream is the tube's first child (nothing is
// shown when the tube has no child).
//
// "ReplaceScene": the bandage return and the laser return end where a further scene change could follow;
// no component of the game has such a routine, so nothing is started there and nothing is logged.
// Machine returns start StopMove with their tray ("bpCheckTray", "sethTray", "sugarTray"), for which
// StopMove has no step of its own: only its one-second wait runs.
class CollisionCheck : public eng::Component {
  DG_COMPONENT(CollisionCheck)
 public:
  // The covered limb shown with the bone view, by ailment number.
  static constexpr std::string_view kCoveredLeg = "Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg";
  // The machine readings: pressure over pressure, and blood sugar. Counted up from where they stand.
  int upperBp = 28;
  int lowerBp = 0;
  int sugarChk = 10;
  // The audio source and the effect player of "SoundEffects", found when the scene starts. Use them
  // through effectsSource() and effects(), which check that "SoundEffects" is still there.
  eng::AudioSource* MSState2 = nullptr;
  SoundEffectPlay* MSState = nullptr;
  // Set in the scene: the bone-view panel and the two bone sets (leg for ailment 1, hand otherwise).
  eng::Ref ThirdScreen;
  eng::Ref boneLeg;
  eng::Ref boneHand;
  // Set in the scene, so that its generator is the one source of these places (in the units of the
  // tool's parent, [x, y] or [x, y, z]; none: the tool stays where it arrived):
  // - layAt: where this target lays the tool that arrives on it (the knife at the start of the cut, a
  //   scissor half, the camera, the needle at its stitch, the dropper over the wound);
  // - sawFrom, sawTo: a stitch's target, the path the needle saws along; nextHintAt: where the stitches'
  //   circle hint shows next (none: it goes);
  // - hintAt, hintFrom, hintTo: where the step (or the one it starts) puts the tool hint, over the
  //   next tool, and the two ends of its bob (on the last bone: the dropper's hint);
  // - openFrom, openTo, otherHalfFrom, otherHalfTo: the second scissor half's target, how the half laid
  //   on it and the other half slide apart;
  // - nextHintAt on a bone: where the bone view's circle hint goes once the bone is set;
  // - clampAngle: a bone, the turn of the clamp snapped onto it. The clamp's pivot snaps onto the
  //   bone's own (the bone sets lie unscaled at the bone view's origin, so the two places are one) and
  //   both turn until the bone lies straight: the clamp by as much as the bone starts turned.
  std::vector<float> layAt, sawFrom, sawTo, nextHintAt, hintAt, hintFrom, hintTo;
  std::vector<float> openFrom, openTo, otherHalfFrom, otherHalfTo;
  float clampAngle = 0;

  void start() override;
  // The tool's trigger area entered this target's.
  void onTriggerEnter(eng::Object& tool) override;

  // Wound steps.
  eng::Routine StopMove(eng::Ref gobject);
  eng::Routine ScissorAnimation(eng::Ref gObject);
  eng::Routine StichingAnimationHandler(eng::Ref gObject);
  void EnableCameraTag();

  // Bone steps.
  eng::Routine clampHandle(eng::Ref gobject);

  // Machines.
  eng::Routine ScarGameAnimations(eng::Ref obj);
  eng::Routine StartBpAnimation();
  void bpTextAnimation();
  eng::Routine BpMachineBack(eng::Ref obj);
  eng::Routine StopSethAnimation(eng::Ref obj);
  eng::Routine SugarMachinePos();
  eng::Routine StartSugarAnimation();
  void sugarTextAnimation();
  eng::Routine sugarMachineBack(eng::Ref obj);

  // Cream squeeze: the two-object form, and the form the scene starts by name (see above).
  void CreamAnimation(eng::Ref obj1, eng::Ref obj2);
  eng::Routine CreamAnimationFromScene(eng::Ref obj);
  eng::Routine HideSqueezeAnim(eng::Ref obj);

  // Tray change and tool returns.
  eng::Routine MoveOutTray();
  eng::Routine ChangeTrayItems();
  eng::Routine MoveBackTweezerGp2(eng::Ref obj);
  eng::Routine MoveBackLaserGp2(eng::Ref obj);

  // Bandage and needle.
  eng::Routine BandagAnimation(eng::Ref obj);
  eng::Routine MoveBack(eng::Ref obj);
  eng::Routine EnableBandage(eng::Ref obj);
  eng::Routine EnableToolHints(eng::Ref obj);
  eng::Routine HideParticles1(eng::Ref obj);
  eng::Routine HideParticles2(eng::Ref obj);
  eng::Routine HideParticles3(eng::Ref obj);
  eng::Routine HideParticles4(eng::Ref obj);
  eng::Routine HideParticles5(eng::Ref obj);
  eng::Routine HideParticles6(eng::Ref obj);

  // The effect player and its source, or nullptr once "SoundEffects" is gone (or never was).
  SoundEffectPlay* effects();
  eng::AudioSource* effectsSource();

 private:
  // The contact cases.
  void cottonContact(eng::Object& cotton);
  void knifeContact(eng::Object& knife);
  void scissor2Contact(eng::Object& half);
  void scissor1Contact(eng::Object& half);
  void cameraContact(eng::Object& camera);
  void needleContact(eng::Object& needle);
  void clampContact(eng::Object& clamp);
  void dropperContact(eng::Object& dropper);

  // Asks for an effect when there is an effect player.
  void playEffect(Sfx effect, float delay);
  // Starts StopMove with the named object, or with none when the scene lacks it.
  void stopMoveWith(std::string_view name);

  eng::Ref soundEffects_;
};

// Registers CollisionCheck with the world.
void registerTreatment(eng::World& world);

}  // namespace game
