// The numbered sound effects, the music switch and the music object that lives across scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_library.h"
#include "game/audio/dont_destroy_sound.h"
#include "game/audio/music.h"
#include "sound_tools_world.h"

namespace {

using Names = std::vector<std::string>;
using game::SoundEffectPlay;

// Clip names and frames of what the "SoundEffects" source played.
std::vector<std::pair<std::string, std::uint64_t>> playedOn(const SoundEffectPlay& p) {
  // Reads the source's own record and leaves it in place, so a test can look more than once;
  // takePlayed() instead hands over what has played since it was last called.
  std::vector<std::pair<std::string, std::uint64_t>> out;
  for (const auto& r : p.object().get<eng::AudioSource>()->played()) out.emplace_back(r.clip->name, r.frame);
  return out;
}

// Number 3 is a gap inside the range, -1 and 13 lie just outside it; all three must be ignored
// without a log line.
TEST(SoundEffectPlay, NumbersWithoutASlotPlayNothingAndReportNothing) {
  sta::GameWorld g;
  SoundEffectPlay& p = g.soundEffects();
  g.w.frame();
  for (int no : {3, -1, 13}) p.audioClipSound(no, 0);
  // Even a delay of 0 waits for the next frame, so checking straight after the calls would pass
  // whatever they did.
  g.frames(0.5);
  EXPECT_TRUE(playedOn(p).empty());
  EXPECT_TRUE(SoundEffectPlay::takePlayed(g.w).empty());
  EXPECT_TRUE(g.log.lines().empty());
  p.audioClipSound(12, 0);  // the last slot still plays
  g.w.frame();
  EXPECT_EQ(SoundEffectPlay::takePlayed(g.w), Names{"bandage"});
}

// "Sound" holds 1 for off and 0 or no value for on. Each request is made in one state and comes
// due in the other, so a check made at request time would fail both halves.
TEST(SoundEffectPlay, SoundSwitchIsReadWhenTheEffectIsDue) {
  sta::GameWorld g;
  SoundEffectPlay& p = g.soundEffects();
  g.w.frame();
  p.audioClipSound(2, 1.0f);
  g.frames(0.5);
  g.settings->setInt("Sound", 1);  // switched off while the request waits
  g.frames(1.0);
  EXPECT_TRUE(playedOn(p).empty());
  p.audioClipSound(9, 0.2f);
  // No frame runs between the request and this write, so the switch is off when asked and on 0.2 s
  // later, and "stitch" plays.
  g.settings->setInt("Sound", 0);  // switched back on before this one is due
  g.frames(0.5);
  EXPECT_EQ(SoundEffectPlay::takePlayed(g.w), Names{"stitch"});
}

TEST(SoundEffectPlay, EachRequestKeepsItsEffectAndItsOwnDelay) {
  sta::GameWorld g;
  SoundEffectPlay& p = g.soundEffects();
  g.w.frame();
  const std::uint64_t asked = g.w.clock().frame;
  p.audioClipSound(1, 1.5f);
  p.audioClipSound(0, 0);
  EXPECT_TRUE(playedOn(p).empty()) << "a delay of 0 plays at the next frame, not inside the call";
  g.frames(2.0);
  using Rec = std::vector<std::pair<std::string, std::uint64_t>>;
  // The order follows the due times, not the calls: delay 0 lands one frame after asking, and 1.5
  // s at 60 frames a second is 90 frames.
  EXPECT_EQ(playedOn(p), (Rec{{"sfx/buttonSound", asked + 1}, {"sfx/thermometer", asked + 90}}));
  EXPECT_EQ(SoundEffectPlay::takePlayed(g.w), (Names{"buttonSound", "thermometer"}));
  EXPECT_EQ(SoundEffectPlay::slotName(3), nullptr);
  EXPECT_STREQ(SoundEffectPlay::slotName(11), "dropper");
}

// Each named effect is the number of its slot: asking by name plays the slot the name says.
TEST(SoundEffectPlay, EachNamedEffectPlaysItsSlot) {
  using game::Sfx;
  sta::GameWorld g;
  SoundEffectPlay& p = g.soundEffects();
  g.w.frame();
  const std::vector<std::pair<Sfx, std::string>> named = {
      {Sfx::Button, "buttonSound"},   {Sfx::Thermometer, "thermometer"},
      {Sfx::HeartBeat, "heartBeat"},  {Sfx::XRay, "xRaySound"},
      {Sfx::Injection, "injection"},  {Sfx::InjectionInsert, "injectionInsert"},
      {Sfx::Light, "LightSound"},     {Sfx::CottonRub, "cottonRub"},
      {Sfx::Stitch, "stitch"},        {Sfx::Snap, "snapSound"},
      {Sfx::Dropper, "dropper"},      {Sfx::Bandage, "bandage"}};
  for (const auto& [effect, slot] : named) {
    p.audioClipSound(effect, 0);
    // One frame is enough for a delay of 0, and taking the list each round leaves just this
    // round's effect to compare.
    g.w.frame();
    EXPECT_EQ(SoundEffectPlay::takePlayed(g.w), Names{slot}) << slot;
    EXPECT_STREQ(SoundEffectPlay::slotName(game::effectNumber(effect)), slot.c_str());
  }
}

// The music source has its clip but has not been started, so a test that finds it playing knows
// the call under test did it. The pointers belong to the world in g.
struct MusicScene {
  sta::GameWorld g;
  eng::AudioSource* music;
  eng::Image* button;
  SoundEffectPlay* effects;
  MusicScene() {
    effects = &g.soundEffects();
    eng::Object& m = g.w.createObject("BackgroundMusic");
    music = &m.add<eng::AudioSource>();
    music->setClip("music/background");
    music->setLoop(true);
    m.add<game::DontDestroySound>();
    button = g.imageObject("SoundButton").get<eng::Image>();
    g.w.frame();
  }
};

TEST(Music, FreshInstallPlaysAndTheToggleTwiceRestoresEverything) {
  MusicScene s;
  game::applyMusicState(s.g.w, true);
  EXPECT_TRUE(s.music->isPlaying());
  EXPECT_EQ(s.button->sprite(), game::kSoundOnSprite);
  // Applying the state treats a missing value as music on but does not write it back.
  EXPECT_FALSE(s.g.settings->hasKey("Music"));

  eng::Object& b = s.button->object();
  game::musicButton(b, s.effects);
  // Switching off pauses the source, and the stored value is inverted: 1 means off, 0 means on.
  EXPECT_TRUE(s.music->isPaused());
  EXPECT_EQ(s.button->sprite(), game::kSoundOffSprite);
  EXPECT_EQ(s.g.settings->getInt("Music", -1), 1);
  game::musicButton(b, s.effects);
  EXPECT_TRUE(s.music->isPlaying());
  EXPECT_EQ(s.button->sprite(), game::kSoundOnSprite);
  EXPECT_EQ(s.g.settings->getInt("Music", -1), 0);
  // Both button sounds were asked for inside the calls and come due together in this frame.
  s.g.w.frame();
  EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (Names{"buttonSound", "buttonSound"}));
}

TEST(Music, SceneStartAppliesOnlyTheWrittenValues) {
  struct Case {
    int stored;
    bool playing;
    const char* sprite;
  };
  for (const Case& c : {Case{0, true, game::kSoundOnSprite}, Case{1, false, game::kSoundOffSprite},
                        Case{2, false, "untouched"}}) {
    MusicScene s;
    // A marker sprite, so the stored 2 can be seen to leave the button alone rather than set
    // either music sprite.
    s.button->setSprite("untouched");
    s.g.settings->setInt("Music", c.stored);
    game::applyMusicState(s.g.w, true);
    EXPECT_EQ(s.music->isPlaying(), c.playing) << c.stored;
    EXPECT_EQ(s.button->sprite(), c.sprite) << c.stored;
  }
  // A stored 2 counts as music off for the toggle: it starts the music and writes 0.
  MusicScene s;
  s.g.settings->setInt("Music", 2);
  // Without an effects player the toggle still works, just with no button sound.
  game::musicButton(s.button->object(), nullptr);
  EXPECT_TRUE(s.music->isPlaying());
  EXPECT_EQ(s.g.settings->getInt("Music", -1), 0);
}

// Builds nothing: the test creates the scene's objects itself.
class EmptyScenes : public eng::SceneProvider {
 public:
  const std::vector<std::string>& buildOrder() const override { return order_; }
  // Returning true lets the load succeed with nothing built, so whatever is found after a load was
  // there before it.
  bool instantiate(eng::World&, const std::string&) override { return true; }

 private:
  // Lists both scenes the test loads; it is a member because buildOrder() returns a reference to
  // it.
  std::vector<std::string> order_{"MainMenu", "LevelSelection"};
};

TEST(Music, TheMusicObjectOutlivesTheSceneThatBroughtIt) {
  sta::GameWorld g;
  EmptyScenes scenes;
  g.w.setSceneProvider(&scenes);
  ASSERT_TRUE(g.w.loadSceneNow("MainMenu"));
  eng::Object& m = g.w.createObject("BackgroundMusic");
  m.add<game::DontDestroySound>();
  g.w.createObject("MenuOnly");
  // Gives the music object's component a frame to take effect before the scene changes.
  g.w.frame();
  g.w.loadScene("LevelSelection");
  // loadScene() only asks for the change, which this frame carries out, unlike loadSceneNow()
  // above.
  g.w.frame();
  EXPECT_EQ(g.w.sceneName(), "LevelSelection");
  // Comparing addresses shows that the same object survived, not a new one of that name; the
  // missing "MenuOnly" shows that the load really cleared the old scene.
  EXPECT_EQ(g.w.find("BackgroundMusic"), &m);
  EXPECT_EQ(g.w.find("MenuOnly"), nullptr);
}

}  // namespace
