#include "app/replay.h"

#include <cmath>
#include <ostream>

#include "app/format.h"
#include "engine/io/input_file.h"

namespace app {

namespace {

constexpr int kDefaultSteps = 10;

struct Runner {
  Session& s;
  std::ostream& out;
  const ReplayHooks& hooks;
  int failures = 0;

  void fail(const Command& c, const std::string& msg) {
    ++failures;
    out << "line " << c.line << ": " << eng::excerpt(c.text, 120) << ": " << eng::excerpt(msg, 300) << "\n";
  }

  void expectValue(const Command& c, const Props& props, const std::string& what) {
    const std::string* found = findProp(props, c.key);
    if (!found) return fail(c, what + " has no key '" + c.key + "'");
    if (!valuesMatch(c.value, *found)) fail(c, "expected " + c.key + "=" + c.value + ", found " + *found);
  }

  Props timeProps() {
    auto& w = s.world();
    return {{"game", formatNumber(w.clock().gameTime)},
            {"real", formatNumber(w.clock().realTime)},
            {"scale", formatNumber(w.timeScale())},
            {"scene", w.sceneName()},
            {"frame", std::to_string(w.clock().frame)}};
  }

  // Where a pointer command aims: an object's centre or a point, in canvas units.
  bool aim(const Command& c, const std::string& name, bool isPoint, double x, double y, eng::Vec2& at) {
    if (isPoint) {
      at = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    }
    eng::Object* o = s.findActive(name);
    if (!o) {
      fail(c, "no active object named '" + name + "'");
      return false;
    }
    at = centreOf(*o);
    return true;
  }

  void glide(eng::Vec2 from, eng::Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      s.pointerMove({eng::lerp(from.x, to.x, t), eng::lerp(from.y, to.y, t)});
      s.frame();
    }
  }

  void run(const Command& c) {
    using K = Command::Kind;
    auto& w = s.world();
    switch (c.kind) {
      case K::Wait: s.frames(c.frames); break;
      case K::Frames: s.frames(c.frames); break;
      case K::Back:
        w.queueInput({eng::InputEvent::Type::Back});
        s.frame();
        break;
      case K::Key:
        w.queueInput({eng::InputEvent::Type::Key, 0, 0, c.key.empty() ? '\0' : c.key[0]});
        s.frame();
        break;
      case K::Background:
        w.queueInput({eng::InputEvent::Type::Background});
        s.frame();
        break;
      case K::Foreground:
        w.queueInput({eng::InputEvent::Type::Foreground});
        s.frame();
        break;
      case K::PrintObject: {
        eng::Object* o = s.findActive(c.name);
        if (!o) o = w.find(c.name);
        if (!o) {
          out << eng::excerpt(c.name) << " missing\n";
          break;
        }
        out << formatProps(c.name, describeObject(*o)) << "\n";
        break;
      }
      case K::PrintTime: out << formatProps("time", timeProps()) << "\n"; break;
      case K::PrintState:
        out << formatProps("state", hooks.state ? hooks.state() : Props{}) << "\n";
        break;
      case K::PrintSounds: {
        out << "sounds";
        if (hooks.sounds)
          for (auto& n : hooks.sounds()) out << " " << eng::excerpt(n, kMaxPrintedName);
        out << "\n";
        break;
      }
      case K::PrintAds: out << formatProps("ads", hooks.ads ? hooks.ads() : Props{}) << "\n"; break;
      case K::ExpectObject: {
        eng::Object* o = s.findActive(c.name);
        if (!o) o = w.find(c.name);
        if (!o) return fail(c, "no object named '" + c.name + "'");
        expectValue(c, describeObject(*o), c.name);
        break;
      }
      case K::ExpectTime: expectValue(c, timeProps(), "time"); break;
      case K::ExpectState: expectValue(c, hooks.state ? hooks.state() : Props{}, "state"); break;
      case K::ExpectAds: expectValue(c, hooks.ads ? hooks.ads() : Props{}, "ads"); break;
      case K::ExpectLog:
        if (!s.log().contains(c.value)) fail(c, "no log line contains \"" + c.value + "\"");
        break;
      case K::ExpectEvent:
        if (!hooks.eventLogged || !hooks.eventLogged(c.name)) fail(c, "no analytics event named '" + c.name + "'");
        break;
      case K::Down: {
        eng::Vec2 at;
        if (!aim(c, c.name, c.hasPoint, c.x, c.y, at)) break;
        s.pointerDown(at);
        s.frame();
        break;
      }
      case K::Move: {
        eng::Vec2 at;
        if (!aim(c, c.name, c.hasPoint, c.x, c.y, at)) break;
        glide(s.pointer(), at, c.hasSteps ? c.steps : 1);
        break;
      }
      case K::Up:
        s.pointerUp();
        s.frame();
        break;
      case K::Tap: {
        eng::Vec2 at;
        if (!aim(c, c.name, false, 0, 0, at)) break;
        s.pointerDown(at);
        s.frame();
        s.pointerUp();
        s.frame();
        break;
      }
      case K::Drag: {
        eng::Vec2 from, to;
        if (!aim(c, c.name, false, 0, 0, from)) break;
        if (c.targetIsOffset)
          to = {from.x + static_cast<float>(c.x), from.y + static_cast<float>(c.y)};
        else if (!aim(c, c.target, c.targetIsPoint, c.x, c.y, to))
          break;
        s.pointerDown(from);
        s.frame();
        glide(from, to, c.hasSteps ? c.steps : kDefaultSteps);
        s.pointerUp();
        s.frame();
        break;
      }
      case K::Shot: {
        std::string error = "this build has no window front end to draw with";
        if (!hooks.shot || !hooks.shot(c.value, error)) fail(c, error);
        break;
      }
    }
  }
};

}  // namespace

int runReplay(Session& s, const std::vector<Command>& commands, std::ostream& out, const ReplayHooks& hooks) {
  Runner r{s, out, hooks};
  for (const Command& c : commands) r.run(c);
  out.flush();
  return r.failures ? 1 : 0;
}

}  // namespace app
