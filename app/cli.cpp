#include "app/cli.h"

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/replay_script.h"
#include "app/session.h"

namespace app {

int runAutoplay(const Options& opts);

namespace {

constexpr const char* kUsage =
    "usage: doctor-game [play] [options]        play in a window\n"
    "       doctor-game check [options]         validate every scene and the names the game looks up\n"
    "       doctor-game replay FILE [options]   run an input script headless\n"
    "       doctor-game autoplay [options]      play a treatment headless, as a child would\n"
    "options: --assets DIR  --data-dir DIR  --sims FILE  --scene NAME  --patient N  --ailment N\n"
    "         --seed N  --quiet  --seconds S (stop playing after S s; 10 without a window)\n"
    "         --screenshots DIR (play in a window: save a picture of each scene)\n";

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && out >= lo && out <= hi;
}

struct Parsed {
  std::string command = "play";
  std::string file;
  Options opts;
  std::string error;
};

Parsed parseArgs(int argc, char** argv) {
  Parsed r;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  if (i < args.size() && !args[i].starts_with("--")) r.command = args[i++];
  if (r.command != "play" && r.command != "check" && r.command != "replay" && r.command != "autoplay") {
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
      if (i + 1 >= args.size()) {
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
    } else if (a == "--patient") {
      if (value(v) && !parseInt(v, 1, 3, n)) r.error = "--patient needs 1, 2 or 3, found '" + v + "'";
      r.opts.patient = static_cast<int>(n);
    } else if (a == "--ailment") {
      if (value(v) && !parseInt(v, 1, 2, n)) r.error = "--ailment needs 1 or 2, found '" + v + "'";
      r.opts.ailment = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (value(v) && !parseInt(v, 0, 1000000, n)) r.error = "--seconds needs a whole number, found '" + v + "'";
      r.opts.seconds = static_cast<double>(n);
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

int runCheck(const Options& opts) {
  Session s(opts);
  std::vector<std::string> errors = s.loader().check(s.world());
  for (auto& e : errors) std::cout << e << "\n";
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
  for (auto& e : errors) std::cerr << e << "\n";
  std::cerr << "the game cannot start on this data (" << errors.size() << " problem"
            << (errors.size() == 1 ? "" : "s") << ")\n";
  return 2;
}

int runReplayCommand(const Parsed& p) {
  const ParseResult script = loadScript(p.file);
  if (!script.ok()) {
    std::cerr << script.error->message << "\n";
    return 2;
  }
  Session s(p.opts);
  if (int rc = startOrReport(s)) return rc;
  applyChoice(p.opts);
  return runReplay(s, script.commands, std::cout, gameReplayHooks(s));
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

int runCli(int argc, char** argv, WindowRunner window) {
  Parsed p = parseArgs(argc, argv);
  if (!p.error.empty()) {
    std::cerr << "doctor-game: " << p.error << "\n" << kUsage;
    return 2;
  }
  if (p.command == "help") {
    std::cout << kUsage;
    return 0;
  }
  try {
    if (p.command == "check") return runCheck(p.opts);
    if (p.command == "replay") return runReplayCommand(p);
    if (p.command == "autoplay") return runAutoplay(p.opts);
    if (window) return window(p.opts);
    return runHeadlessPlay(p.opts, "no window front end in this build");
  } catch (const std::exception& e) {
    std::cerr << "doctor-game: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace app
