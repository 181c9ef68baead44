#include "app/cli.h"

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/monkey.h"
#include "app/replay.h"
#include "app/replay_script.h"
#include "app/session.h"
#include "app/sprite_files.h"
#include "app/touch_areas.h"
#include "app/format.h"
#include "engine/core/from_chars.h"
#include "engine/core/log.h"
#include "game/ads/audience.h"

namespace app {

int runAutoplay(const Options& opts, ShotTaker shot);  // app/autoplay.cpp

namespace {

constexpr const char* kUsage =
    "usage: doctor-game [play] [options]        play in a window\n"
    "       doctor-game check [options]         validate every scene and the names the game looks up\n"
    "       doctor-game replay FILE [options]   run an input script headless\n"
    "       doctor-game autoplay [options]      play the whole game (or --scene: one treatment screen)\n"
    "                                           headless, as a child would\n"
    "       doctor-game monkey --scene NAME --events N [--seed S]   random touches on a screen, checked\n"
    "options: --assets DIR  --data-dir DIR  --sims FILE  --scene NAME  --patient N  --ailment N\n"
    "         --consent yes|no|decline  --rounds N (autoplay)\n"
    "         --audience general|children (instead of the build's data/audience.json)\n"
    "         --seed N  --events N (monkey)  --seconds S (stop playing after S s; 10 without a window)\n"
    "         --quiet (nothing but the command's own output)  --verbose (the debug lines of game.log too)\n"
    "         --screenshots DIR (play in a window: save a picture of each scene)\n"
    "         --screen WxH (headless: the screen's size in pixels, 1280x720 unless given)\n"
    "         --shots DIR (autoplay: a picture after every step, NNN-SCENE-STEP.png)\n";

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = eng::fromChars(b, e, out);
  return ec == std::errc() && p == e && out >= lo && out <= hi;
}

struct Parsed {
  std::string command = "play";
  std::string file;
  Options opts;
  std::string audience;  // --audience; the build's own when empty
  std::string error;
  long long events = 0;  // monkey
  bool seedGiven = false;
};

Parsed parseArgs(int argc, char** argv) {
  Parsed r;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  if (i < args.size() && !args[i].starts_with("--")) r.command = args[i++];
  if (r.command != "play" && r.command != "check" && r.command != "replay" && r.command != "autoplay" &&
      r.command != "monkey") {
    r.error = "unknown command '" + r.command + "'";
    return r;
  }
  if (r.command == "replay") {
    if (i >= args.size() || args[i].starts_with("--")) {
      r.error = "replay needs a script file";
      return r;
    }
    r.file = args[i++];
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // An option word is never a value: "--assets --data-dir X" lacks the folder of --assets.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--quiet") {
      r.opts.quiet = true;
    } else if (a == "--verbose") {
      r.opts.verbose = true;
    } else if (a == "--assets") {
      if (value(v)) r.opts.assets = v;
    } else if (a == "--data-dir") {
      if (value(v)) r.opts.dataDir = v;
    } else if (a == "--sims") {
      if (value(v)) r.opts.sims = v;
    } else if (a == "--scene") {
      if (value(v)) r.opts.scene = v;
    } else if (a == "--seed") {
      if (value(v) && !parseInt(v, 0, (1LL << 62), n)) r.error = "--seed needs a whole number, found '" + v + "'";
      r.opts.seed = static_cast<std::uint64_t>(n);
      r.seedGiven = true;
    } else if (a == "--events") {
      if (value(v) && !parseInt(v, 1, 1000000000, n)) r.error = "--events needs a whole number, found '" + v + "'";
      r.events = n;
    } else if (a == "--patient") {
      if (value(v) && !parseInt(v, 1, 3, n)) r.error = "--patient needs 1, 2 or 3, found '" + v + "'";
      r.opts.patient = static_cast<int>(n);
    } else if (a == "--ailment") {
      if (value(v) && !parseInt(v, 1, 2, n)) r.error = "--ailment needs 1 or 2, found '" + v + "'";
      r.opts.ailment = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (value(v) && !parseInt(v, 0, 1000000, n)) r.error = "--seconds needs a whole number, found '" + v + "'";
      r.opts.seconds = static_cast<double>(n);
    } else if (a == "--consent") {
      if (value(v) && v != "yes" && v != "no" && v != "decline")
        r.error = "--consent needs yes, no or decline, found '" + v + "'";
      r.opts.consent = v;
    } else if (a == "--rounds") {
      if (value(v) && !parseInt(v, 1, 1000, n)) r.error = "--rounds needs a whole number from 1 to 1000, found '" + v + "'";
      r.opts.rounds = static_cast<int>(n);
    } else if (a == "--audience") {
      if (value(v) && !game::audienceFromName(v)) r.error = "--audience needs general or children, found '" + v + "'";
      r.audience = v;
    } else if (a == "--screen") {
      // WxH in pixels, each from 16 to 8192: the headless screen's shape (any aspect, upright too).
      if (value(v)) {
        const auto x = v.find('x');
        long long w = 0, h = 0;
        if (x == std::string::npos || !parseInt(v.substr(0, x), 16, 8192, w) || !parseInt(v.substr(x + 1), 16, 8192, h))
          r.error = "--screen needs WxH in pixels, each from 16 to 8192 (e.g. 1280x720), found '" + v + "'";
        else
          r.opts.screen = {static_cast<float>(w), static_cast<float>(h)};
      }
    } else if (a == "--shots") {
      if (value(v)) r.opts.shots = v;
    } else if (a == "--screenshots") {
      if (value(v)) r.opts.screenshots = v;
    } else if (a == "--help" || a == "-h") {
      r.command = "help";
    } else {
      r.error = "unknown option '" + a + "'";
    }
    if (!r.error.empty()) break;
  }
  return r;
}

// The build's audience, from its data or the command line, set for the whole run. False with the problem.
bool applyAudience(const Parsed& p, std::string& error) {
  game::Audience a = game::Audience::General;
  const bool read = game::readAudienceFile(p.opts.assets.empty() ? defaultAssets() : p.opts.assets, a, error);
  if (!p.audience.empty()) a = *game::audienceFromName(p.audience);
  game::BuildAudience::current = a;
  return read;
}

int runCheck(const Options& opts, const std::string& audienceError) {
  Session s(opts);
  std::vector<std::string> errors = s.loader().check(s.world());
  if (!audienceError.empty()) errors.push_back(audienceError);
  // Each problem is one line of plain text whatever the data holds (the messages quote it escaped and
  // shortened; this keeps it so).
  for (auto& e : errors) std::cout << eng::Log::plain(e) << "\n";
  // Pictures still to be drawn are a warning: the game shows a placeholder for each.
  for (const MissingSprite& m : spritesWithoutFile(s.loader()))
    std::cout << "sprite without a file: " << m.path << " (scene " << m.scene << ")\n";
  // So are things too small for a child's finger: a warning, the game runs.
  for (const SmallTouch& t : smallTouchAreas(s.loader(), s.world()))
    std::cout << "small touch area: " << t.path << " takes presses over " << formatNumber(t.width) << " x "
              << formatNumber(t.height) << ", under " << formatNumber(kLeastTouch) << " x "
              << formatNumber(kLeastTouch) << " (scene " << t.scene << ")\n";
  if (errors.empty()) {
    std::cout << "check: " << s.loader().buildOrder().size() << " scenes clean\n";
    return 0;
  }
  std::cout << "check: " << errors.size() << " problem" << (errors.size() == 1 ? "" : "s") << "\n";
  return 1;
}

int startOrReport(Session& s) {
  std::vector<std::string> errors;
  if (s.start(errors)) return 0;
  for (auto& e : errors) std::cerr << eng::Log::plain(e) << "\n";
  std::cerr << "the game cannot start on this data (" << errors.size() << " problem"
            << (errors.size() == 1 ? "" : "s") << ")\n";
  return 2;
}

int runReplayCommand(const Parsed& p, ShotTaker shot) {
  const ParseResult script = loadScript(p.file);
  if (!script.ok()) {
    std::cerr << script.error->message << "\n";
    return 2;
  }
  Session s(p.opts);
  if (int rc = startOrReport(s)) return rc;
  applyChoice(p.opts);
  ReplayHooks hooks = gameReplayHooks(s);
  if (shot) hooks.shot = [&s, shot](const std::string& file, std::string& error) { return shot(s, file, error); };
  return runReplay(s, script.commands, std::cout, hooks);
}

}  // namespace

int runHeadlessPlay(const Options& opts, const char* why) {
  const double seconds = opts.seconds.value_or(10);
  std::cout << "doctor-game: " << why << "; running the game headless for " << seconds << " s\n";
  Session s(opts);
  if (int rc = startOrReport(s)) return rc;
  for (long i = 0, n = static_cast<long>(seconds * 60); i < n && !s.platform().quitRequested; ++i) s.frame();
  std::cout << "doctor-game: headless run ended in scene " << s.world().sceneName() << "\n";
  return 0;
}

int runCli(int argc, char** argv, WindowRunner window, ShotTaker shot) {
  Parsed p = parseArgs(argc, argv);
  if (!p.error.empty()) {
    std::cerr << "doctor-game: " << eng::Log::plain(p.error) << "\n" << kUsage;
    return 2;
  }
  if (p.command == "help") {
    std::cout << kUsage;
    return 0;
  }
  std::string audienceError;
  const bool audienceRead = applyAudience(p, audienceError);
  if (!audienceRead && p.command != "check") {
    std::cerr << eng::Log::plain(audienceError) << "\nthe game cannot start on this data (1 problem)\n";
    return 2;
  }
  try {
    if (p.command == "check") return runCheck(p.opts, audienceError);
    if (p.command == "replay") return runReplayCommand(p, shot);
    if (p.command == "autoplay") {
      if (!p.opts.shots.empty() && !shot) {
        std::cerr << "doctor-game: --shots needs the window front end, which this build lacks\n";
        return 2;
      }
      return runAutoplay(p.opts, shot);
    }
    if (p.command == "monkey") {
      if (!p.opts.scene || p.events <= 0) {
        std::cerr << "doctor-game: monkey needs --scene NAME and --events N\n" << kUsage;
        return 2;
      }
      return runMonkey(p.opts, static_cast<long>(p.events));
    }
    // A game played by a person draws differently each time (the ailments, the grown-ups' question),
    // unless a seed is asked for; the headless commands keep seed 1 so that their runs repeat.
    Options play = p.opts;
    if (!p.seedGiven) play.seed = std::random_device{}();
    if (window) return window(play);
    return runHeadlessPlay(play, "no window front end in this build");
  } catch (const std::exception& e) {
    std::cerr << "doctor-game: " << eng::Log::plain(e.what()) << "\n";
    return 2;
  }
}

}  // namespace app
