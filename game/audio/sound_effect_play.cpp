#include "game/audio/sound_effect_play.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/audio/dont_destroy_sound.h"
#include "game/audio/music.h"

namespace game {

namespace {

// The effect table: effect number (Sfx) -> clip slot. 3 has no slot.
struct Slot {
  const char* name;
  std::string SoundEffectPlay::*clip;
};
using P = SoundEffectPlay;
const std::array<Slot, 13> kSlots = {{{"buttonSound", &P::buttonSound},
                                      {"thermometer", &P::thermometer},
                                      {"heartBeat", &P::heartBeat},
                                      {nullptr, nullptr},
                                      {"xRaySound", &P::xRaySound},
                                      {"injection", &P::injection},
                                      {"injectionInsert", &P::injectionInsert},
                                      {"LightSound", &P::LightSound},
                                      {"cottonRub", &P::cottonRub},
                                      {"stitch", &P::stitch},
                                      {"snapSound", &P::snapSound},
                                      {"dropper", &P::dropper},
                                      {"bandage", &P::bandage}}};
static_assert(effectNumber(Sfx::Button) == 0 && effectNumber(Sfx::XRay) == 4 && effectNumber(Sfx::Bandage) == 12 &&
                  kSlots.size() == effectNumber(Sfx::Bandage) + 1,
              "the table is in effect order, one row per number");

}  // namespace

const eng::ComponentInfo& SoundEffectPlay::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<SoundEffectPlay>("SoundEffectPlay")
                                             .field("buttonSound", &SoundEffectPlay::buttonSound)
                                             .field("thermometer", &SoundEffectPlay::thermometer)
                                             .field("heartBeat", &SoundEffectPlay::heartBeat)
                                             .field("xRaySound", &SoundEffectPlay::xRaySound)
                                             .field("injection", &SoundEffectPlay::injection)
                                             .field("injectionInsert", &SoundEffectPlay::injectionInsert)
                                             .field("LightSound", &SoundEffectPlay::LightSound)
                                             .field("cottonRub", &SoundEffectPlay::cottonRub)
                                             .field("stitch", &SoundEffectPlay::stitch)
                                             .field("snapSound", &SoundEffectPlay::snapSound)
                                             .field("dropper", &SoundEffectPlay::dropper)
                                             .field("bandage", &SoundEffectPlay::bandage)
                                             .build();
  return info;
}

const char* SoundEffectPlay::slotName(int no) {
  if (no < 0 || no >= static_cast<int>(kSlots.size())) return nullptr;
  return kSlots[static_cast<std::size_t>(no)].name;
}

void SoundEffectPlay::start() {
  std::vector<int> carried;
  carried.swap(of(world()).carriedOver);
  for (int no : carried) audioClipSound(no, 0);
}

void SoundEffectPlay::onDestroy() {
  if (requestFrame_ != world().clock().frame) return;
  std::vector<int>& carried = of(world()).carriedOver;
  carried.insert(carried.end(), dueNextFrame_.begin(), dueNextFrame_.end());
}

void SoundEffectPlay::audioClipSound(int no, float delay) {
  if (delay <= 0) {
    const std::uint64_t frame = world().clock().frame;
    if (frame != requestFrame_) dueNextFrame_.clear();
    if (dueNextFrame_.capacity() == 0) dueNextFrame_.reserve(8);
    requestFrame_ = frame;
    dueNextFrame_.push_back(no);
  }
  // Every request is its own routine, so a later request never changes the effect of an earlier one,
  // and the routine ends with this component when its scene is replaced.
  runRoutine("audioplaysound", audioplaysound(no, delay));
}

eng::Routine SoundEffectPlay::audioplaysound(int no, float delay) {
  co_await eng::seconds(delay);  // a delay of 0 still waits for the next frame
  if (storedInt(world(), "Sound", 0) != 0) co_return;
  const char* slot = slotName(no);
  if (!slot) co_return;
  const std::string& clip = this->*kSlots[static_cast<std::size_t>(no)].clip;
  auto* source = object().get<eng::AudioSource>();
  if (!source || !source->isActiveAndEnabled() || clip.empty()) co_return;
  source->playOneShot(clip, 1.0f);  // at the source's own volume, on top of what it plays
  of(world()).played.emplace_back(slot);
}

std::vector<std::string> SoundEffectPlay::takePlayed(eng::World& w) {
  std::vector<const char*>& played = of(w).played;
  std::vector<std::string> out(played.begin(), played.end());
  played.clear();
  return out;
}

const eng::ComponentInfo& DontDestroySound::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<DontDestroySound>("DontDestroySound").keepsAlive().build();
  return info;
}

void DontDestroySound::start() { world().keepAlive(object()); }

}  // namespace game
