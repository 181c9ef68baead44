#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/particles.h"
#include "engine/audio/silent_mixer.h"
#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"

namespace {

namespace fs = std::filesystem;
using eng::AudioSource;
using eng::Object;
using eng::Particles;
using Names = std::vector<std::string>;

constexpr double kStep = 1.0 / 60;

void writeFile(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

fs::path scratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return fs::temp_directory_path() / ("dg-audio-" + std::to_string(::getpid()) + "-" + name);
}

// Plays a one-shot from its first update, i.e. in the middle of a frame as game code does.
class OneShotOnUpdate : public eng::Component {
  DG_COMPONENT(OneShotOnUpdate)
 public:
  AudioSource* source = nullptr;
  std::uint64_t playedOnFrame = 0;
  void update() override {
    if (playedOnFrame) return;
    source->playOneShot("button");
    playedOnFrame = world().clock().frame;
  }
};
const eng::ComponentInfo& OneShotOnUpdate::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<OneShotOnUpdate>("OneShotOnUpdate").build();
  return info;
}

// Remembers every call the audio system makes on its mixer; voices live until stopped.
class RecordingMixer : public eng::Mixer {
 public:
  std::vector<std::string>& calls;
  std::vector<eng::VoiceId> live;
  eng::VoiceId next = 100;
  explicit RecordingMixer(std::vector<std::string>& c) : calls(c) {}
  eng::VoiceId start(const eng::AudioClip& clip, float volume, bool loop) override {
    calls.push_back("start " + clip.name + " " + eng::describeNumber(clip.length) + "s vol " +
                    eng::describeNumber(volume) + (loop ? " loop" : ""));
    live.push_back(next);
    return next++;
  }
  void pause(eng::VoiceId v) override { calls.push_back("pause " + std::to_string(v)); }
  void resume(eng::VoiceId v) override { calls.push_back("resume " + std::to_string(v)); }
  void stop(eng::VoiceId v) override {
    calls.push_back("stop " + std::to_string(v));
    std::erase(live, v);
  }
  void setVolume(eng::VoiceId v, float vol) override {
    calls.push_back("volume " + std::to_string(v) + " " + eng::describeNumber(vol));
  }
  bool alive(eng::VoiceId v) const override { return std::find(live.begin(), live.end(), v) != live.end(); }
  void update(float) override {}
  void suspend(bool on) override { calls.push_back(on ? "suspend" : "wake"); }
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setQuiet(true);
    dir = scratchDir();
    fs::remove_all(dir);
    writeFile(dir / "sounds" / "clips.json",
              R"({"clips": {"button": 0.5, "thermometer": 1, "music": 2, "tick": 0.1}})");
    w.setAssetsDir(dir);
    eng::installBuiltIns(w);
  }
  void TearDown() override { fs::remove_all(dir); }

  AudioSource& source(const std::string& name = "SoundEffects") { return w.createObject(name).add<AudioSource>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(kStep);
  }
  eng::SilentMixer& mixer() { return dynamic_cast<eng::SilentMixer&>(w.system<eng::AudioSystem>()->mixer()); }
  static std::string state(const AudioSource& s) {
    eng::Component::Props p;
    s.describe(p);
    return p.at(0).second;
  }
  std::size_t errorsWith(std::string_view text) const {
    std::size_t n = 0;
    for (auto& l : log.lines()) n += l.level == eng::Log::Level::Error && l.text.find(text) != std::string::npos;
    return n;
  }

  fs::path dir;
  eng::Log log;
  eng::World w{log};
};

// ---- timing ----

struct TimingCase {
  float timeScale;
  bool startedInFrame;
};

class OneShotTiming : public AudioTest, public ::testing::WithParamInterface<TimingCase> {};

// A 0.5 s effect at 60 frames a second sounds for exactly 30 frames of real time, whether the game runs
// or is paused, and whether it was asked for between frames or by a component's update.
TEST_P(OneShotTiming, PlaysForItsLengthInRealTime) {
  const TimingCase tc = GetParam();
  AudioSource& fx = source();
  w.setTimeScale(tc.timeScale);
  if (tc.startedInFrame) {
    auto& player = w.createObject("Player").add<OneShotOnUpdate>();
    player.source = &fx;
    frames(1);
    ASSERT_EQ(player.playedOnFrame, w.clock().frame);
  } else {
    fx.playOneShot("button");
  }
  EXPECT_TRUE(fx.isPlaying());
  frames(29);
  EXPECT_TRUE(fx.isPlaying()) << "ended early";
  EXPECT_EQ(state(fx), "playing");
  frames(1);
  EXPECT_FALSE(fx.isPlaying()) << "did not end after its length";
  EXPECT_EQ(state(fx), "stopped");
  EXPECT_TRUE(mixer().voices().empty());
}

INSTANTIATE_TEST_SUITE_P(Audio, OneShotTiming,
                         ::testing::Values(TimingCase{1, false}, TimingCase{0, false}, TimingCase{1, true},
                                           TimingCase{0, true}),
                         [](const auto& tp) {
                           return std::string(tp.param.timeScale == 0 ? "Paused" : "Running") +
                                  (tp.param.startedInFrame ? "InFrame" : "BetweenFrames");
                         });

// ---- one-shots, clip, stop ----

TEST_F(AudioTest, OneShotsOverlapAndLeaveTheClipPlayingUntilStop) {
  AudioSource& fx = source();
  fx.setClip("music");
  fx.play();
  frames(6);
  fx.playOneShot("button");
  frames(6);
  fx.playOneShot("button");
  EXPECT_EQ(mixer().sounding(), (Names{"music", "button", "button"}));

  frames(24);  // the first button has had its 30 frames
  EXPECT_EQ(mixer().sounding(), (Names{"music", "button"}));
  frames(6);
  EXPECT_EQ(mixer().sounding(), (Names{"music"}));
  EXPECT_TRUE(fx.isPlaying()) << "the clip alone keeps the source playing";

  fx.playOneShot("thermometer");
  fx.stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(mixer().voices().empty()) << "stop ends the clip and every one-shot";
  EXPECT_EQ(state(fx), "stopped");
}

TEST_F(AudioTest, OneShotAloneMakesTheSourcePlayingAndStopEndsIt) {
  // The effects source never has a clip of its own: "is it playing" means "is an effect still sounding".
  AudioSource& fx = source();
  EXPECT_FALSE(fx.isPlaying());
  fx.playOneShot("thermometer");
  frames(10);
  ASSERT_TRUE(fx.isPlaying());
  fx.stop();
  EXPECT_FALSE(fx.isPlaying());
  fx.playOneShot("tick");
  EXPECT_TRUE(fx.isPlaying()) << "a stopped source plays the next effect";
}

struct ResumeCase {
  const char* name;
  bool withPlay;  // play() after pause resumes like unPause()
};

class PauseResume : public AudioTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(PauseResume, HoldsClipAndOneShotsAndGoesOnWhereTheyWere) {
  AudioSource& music = source("BackgroundMusic");
  music.setClip("thermometer");  // 1 s: 60 frames
  music.play();
  frames(15);
  music.playOneShot("button");  // 30 frames
  frames(15);
  music.pause();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(state(music), "paused");
  frames(600);
  ASSERT_EQ(mixer().voices().size(), 2u) << "paused voices do not play out";
  EXPECT_EQ(mixer().sounding(), Names{});

  GetParam().withPlay ? music.play() : music.unPause();
  EXPECT_TRUE(music.isPlaying());
  frames(14);
  EXPECT_EQ(mixer().sounding(), (Names{"thermometer", "button"}));
  frames(1);
  EXPECT_EQ(mixer().sounding(), (Names{"thermometer"})) << "the one-shot had 15 frames left";
  frames(14);
  EXPECT_TRUE(music.isPlaying());
  frames(1);
  EXPECT_FALSE(music.isPlaying()) << "the clip had 30 frames left, it did not restart";
}

INSTANTIATE_TEST_SUITE_P(Audio, PauseResume,
                         ::testing::Values(ResumeCase{"UnPause", false}, ResumeCase{"Play", true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AudioTest, PlayWhilePlayingStartsTheClipAgain) {
  AudioSource& s = source();
  s.setClip("thermometer");
  s.play();
  frames(45);
  s.play();
  EXPECT_EQ(mixer().voices().size(), 1u) << "one clip voice, started again";
  frames(59);
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, LoopingClipNeverEndsAndChangingTheClipStopsIt) {
  AudioSource& music = source("BackgroundMusic");
  music.setClip("tick");
  music.setLoop(true);
  music.play();
  frames(600);
  EXPECT_TRUE(music.isPlaying());
  music.setClip("music");
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(AudioTest, SoundsHoldWhileTheAppIsInTheBackground) {
  AudioSource& fx = source();
  fx.playOneShot("button");
  frames(10);
  w.queueInput({eng::InputEvent::Type::Background});
  frames(300);
  EXPECT_TRUE(fx.isPlaying());
  w.queueInput({eng::InputEvent::Type::Foreground});
  frames(19);  // the foreground frame counts again: 10 + 19 frames heard
  EXPECT_TRUE(fx.isPlaying());
  frames(1);
  EXPECT_FALSE(fx.isPlaying());
}

// ---- what was played ----

TEST_F(AudioTest, RecordsWhatWasPlayedInOrderUntilTaken) {
  AudioSource& fx = source();
  fx.setClip("music");
  fx.play();
  frames(3);
  fx.playOneShot("button");
  fx.playOneShot("tick", 0.5f);

  ASSERT_EQ(fx.played().size(), 3u);
  EXPECT_FALSE(fx.played()[0].oneShot);
  EXPECT_TRUE(fx.played()[1].oneShot);
  EXPECT_EQ(fx.played()[0].frame, 0u);
  EXPECT_EQ(fx.played()[2].frame, 3u);
  EXPECT_NEAR(fx.played()[2].realTime, 3 * kStep, 1e-9);

  EXPECT_EQ(fx.takePlayed(), (Names{"music", "button", "tick"}));
  EXPECT_EQ(fx.takePlayed(), Names{});
  fx.playOneShot("button");
  EXPECT_EQ(fx.takePlayed(), Names{"button"});
}

TEST_F(AudioTest, InactiveOrDisabledSourcePlaysNothing) {
  AudioSource& off = source("Off");
  off.object().setActive(false);
  AudioSource& disabled = source("Disabled");
  disabled.setEnabled(false);
  for (AudioSource* s : {&off, &disabled}) {
    s->setClip("music");
    s->play();
    s->playOneShot("button");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->played().empty());
  }
  EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(AudioTest, UnknownClipIsReportedOnceAndIsOverAtOnce) {
  AudioSource& a = source("A");
  AudioSource& b = source("B");
  a.playOneShot("missing/clip");
  EXPECT_FALSE(a.isPlaying());
  b.setClip("missing/clip");
  b.play();
  b.playOneShot("missing/clip");
  frames(1);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_EQ(errorsWith("'missing/clip'"), 1u);
  EXPECT_EQ(errorsWith((dir / "sounds" / "clips.json").string()), 1u) << "the line names the table";
  EXPECT_EQ(b.takePlayed(), (Names{"missing/clip", "missing/clip"})) << "the request is still on record";
}

TEST_F(AudioTest, WithoutATableEveryNameIsReportedOnce) {
  fs::remove(dir / "sounds" / "clips.json");
  AudioSource& fx = source();
  for (int i = 0; i < 3; ++i) {
    fx.playOneShot("button");
    fx.playOneShot("tick");
  }
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(errorsWith("'button'"), 1u);
  EXPECT_EQ(errorsWith("'tick'"), 1u);
  EXPECT_EQ(errorsWith("no such file"), 2u);
}

// ---- the end of a source ----

struct EndCase {
  const char* name;
  void (*end)(eng::World&, AudioSource&);
};

class SourceEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SourceEnd, StopsItsVoices) {
  AudioSource& keep = source("Other");
  keep.playOneShot("music");
  AudioSource& s = source();
  s.setClip("tick");
  s.setLoop(true);
  s.play();
  s.playOneShot("thermometer");
  ASSERT_EQ(mixer().voices().size(), 3u);
  GetParam().end(w, s);
  frames(1);
  EXPECT_EQ(mixer().sounding(), Names{"music"}) << "only the other source's sound is left";
}

INSTANTIATE_TEST_SUITE_P(
    Audio, SourceEnd,
    ::testing::Values(EndCase{"DestroyObject", [](eng::World& w, AudioSource& s) { w.destroy(s.object()); }},
                      EndCase{"DestroyParent",
                              [](eng::World& w, AudioSource& s) {
                                Object& parent = w.createObject("Parent");
                                s.object().setParent(&parent);
                                w.destroy(parent);
                              }},
                      EndCase{"DestroyComponent", [](eng::World& w, AudioSource& s) { w.destroy(s); }},
                      EndCase{"Deactivate", [](eng::World&, AudioSource& s) { s.object().setActive(false); }},
                      EndCase{"Disable", [](eng::World&, AudioSource& s) { s.setEnabled(false); }}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---- another mixer ----

TEST_F(AudioTest, SourcesDriveASwappedInMixerThroughTheInterface) {
  AudioSource& before = source("Before");
  before.playOneShot("music");
  std::vector<std::string> calls;
  w.system<eng::AudioSystem>()->setMixer(std::make_unique<RecordingMixer>(calls));
  EXPECT_FALSE(before.isPlaying()) << "sounds of the old mixer are gone";
  before.stop();
  EXPECT_EQ(calls, Names{}) << "old voice ids never reach the new mixer";

  AudioSource& s = source();
  s.setVolume(0.5f);
  s.setClip("music");
  s.setLoop(true);
  s.play();                        // 100
  s.playOneShot("button", 0.5f);   // 101
  s.pause();
  s.unPause();
  s.setVolume(0.8f);
  w.queueInput({eng::InputEvent::Type::Background});
  frames(1);
  s.stop();
  EXPECT_EQ(calls, (Names{"start music 2s vol 0.5 loop", "start button 0.5s vol 0.25", "pause 100", "pause 101",
                          "resume 100", "resume 101", "volume 100 0.8", "volume 101 0.4", "suspend", "stop 100",
                          "stop 101"}));
}

// ---- scene data ----

TEST_F(AudioTest, SceneDataSetsSourcesAndEffectsUnderTheirAliases) {
  writeFile(dir / "scenes" / "build.json", R"({"scenes": ["Menu"]})");
  writeFile(dir / "scenes" / "Menu.json", R"({"objects": [
    {"name": "BackgroundMusic", "audio": {"clip": "music", "volume": 0.25, "loop": true, "playOnAwake": true}},
    {"name": "SoundEffects", "audio": {"volume": 0.5}},
    {"name": "StarParticles", "pos": [10, 20, 0], "particles": {"lifetime": 2, "count": 5}},
    {"name": "particlesEmit", "active": false, "particles": {"playOnAwake": true}}
  ]})");
  eng::SceneLoader loader(dir, log);
  std::vector<std::string> errors;
  ASSERT_TRUE(loader.loadBuildOrder(errors));
  w.setSceneProvider(&loader);
  ASSERT_TRUE(w.loadSceneNow("Menu"));
  ASSERT_EQ(errorsWith(""), 0u) << log.lines().front().text;

  auto* music = w.find("BackgroundMusic")->get<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying()) << "playOnAwake";
  ASSERT_EQ(mixer().voices().size(), 1u);
  EXPECT_FLOAT_EQ(mixer().voices()[0].volume, 0.25f);
  EXPECT_TRUE(mixer().voices()[0].loop);
  EXPECT_FALSE(w.find("SoundEffects")->get<AudioSource>()->isPlaying());

  auto* stars = w.find("StarParticles")->get<Particles>();
  ASSERT_NE(stars, nullptr);
  EXPECT_FLOAT_EQ(stars->lifetime(), 2.f);
  EXPECT_EQ(stars->count(), 5);
  EXPECT_EQ(stars->playCount(), 0) << "no burst unless asked";
  Object* emit = w.find("particlesEmit");
  emit->setActive(true);
  EXPECT_EQ(emit->get<Particles>()->playCount(), 1) << "activating an effect that plays on awake emits";
}

// ---- the clip table ----

struct TableCase {
  const char* name;
  const char* text;
  std::vector<std::string> errors;  // each must appear in one error line (which also names the file)
  std::vector<std::string> known;
};

class ClipTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ClipTable, IsCheckedStrictlyAndKeepsTheValidEntries) {
  const TableCase& tc = GetParam();
  const fs::path dir = scratchDir();
  const fs::path file = dir / "clips.json";
  writeFile(file, tc.text);
  eng::Log log;
  log.setQuiet(true);
  eng::AudioLibrary lib(log);
  lib.load(file);

  std::vector<std::string> lines;
  for (auto& l : log.lines())
    if (l.level == eng::Log::Level::Error) lines.emplace_back(l.text);
  ASSERT_EQ(lines.size(), tc.errors.size()) << (lines.empty() ? "" : lines[0]);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(file.string()), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(tc.errors[i]), std::string::npos) << lines[i];
  }
  Names known;
  for (auto& n : {"a", "b", "c"})
    if (lib.find(n)) known.push_back(n);
  EXPECT_EQ(known, tc.known);
  if (lib.find("a")) {
    EXPECT_FLOAT_EQ(lib.find("a")->length, 0.25f);
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, ClipTable,
    ::testing::Values(
        TableCase{"Valid", R"({"clips": {"a": 0.25, "b": 0, "c": 3}})", {}, {"a", "b", "c"}},
        TableCase{"BadJson", R"({"clips": {"a": 0.25,)", {"not valid JSON"}, {}},
        TableCase{"NotAnObject", R"([1, 2])", {"/: expected an object"}, {}},
        TableCase{"NoClips", R"({})", {"missing key 'clips'"}, {}},
        TableCase{"ClipsNotAnObject", R"({"clips": ["a"]})", {"/clips: expected an object"}, {}},
        TableCase{"WrongTypes",
                  R"({"clips": {"a": 0.25, "b": "long", "c": true}})",
                  {"/clips/b: expected a length in seconds, found a string",
                   "/clips/c: expected a length in seconds, found a boolean"},
                  {"a"}},
        TableCase{"NegativeLength", R"({"clips": {"a": 0.25, "b": -1}})", {"/clips/b: expected a length of 0 to 86400 seconds"},
                  {"a"}},
        TableCase{"HugeLength", R"({"clips": {"a": 0.25, "b": 1e39}})", {"/clips/b: expected a length of 0 to 86400"},
                  {"a"}},
        TableCase{"UnknownKey", R"({"clips": {"a": 0.25}, "volume": 1})", {"/volume: unknown key"}, {"a"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---- particles ----

TEST_F(AudioTest, ParticlesRecordEachBurstWhichLivesItsLifetimeInGameTime) {
  Object& o = w.createObject("StarParticles");
  auto& stars = o.add<Particles>();
  stars.setLifetime(0.5f);
  stars.setCount(7);
  o.setPosition({10, 20, 0});
  stars.play();
  o.setPosition({-5, 3, 0});
  stars.play();

  EXPECT_EQ(stars.playCount(), 2);
  EXPECT_EQ(stars.lastPosition(), (eng::Vec3{-5, 3, 0}));
  ASSERT_EQ(stars.bursts().size(), 2u);
  EXPECT_EQ(stars.bursts()[0].position, (eng::Vec3{10, 20, 0}));
  EXPECT_EQ(stars.bursts()[0].count, 7);
  eng::Component::Props p;
  stars.describe(p);
  EXPECT_EQ(p, (eng::Component::Props{{"particles", "2"}, {"alive", "1"}}));

  frames(10);
  w.setTimeScale(0);
  frames(600);
  EXPECT_TRUE(stars.alive()) << "a paused game holds its bursts";
  w.setTimeScale(1);
  frames(19);
  EXPECT_TRUE(stars.alive());
  frames(1);
  EXPECT_FALSE(stars.alive());
  EXPECT_TRUE(stars.bursts().empty());
  EXPECT_EQ(stars.playCount(), 2) << "the count stays";

  o.setActive(false);
  stars.play();
  EXPECT_EQ(stars.playCount(), 2) << "an inactive effect does not play";
}

}  // namespace
