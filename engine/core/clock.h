#pragma once
#include <algorithm>
#include <cstdint>

namespace eng {

// Frame time, real time, time scale and game time. Game time is real time times the time scale.
struct Clock {
  static constexpr double kFixedStep = 1.0 / 60.0;  // headless runs
  static constexpr double kMaxStep = 0.1;           // a window caps a long frame to this

  std::uint64_t frame = 0;
  double realTime = 0;  // seconds since start
  double gameTime = 0;  // seconds of game time since start
  float deltaTime = 0;  // game seconds of the current frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;

  void advance(double realDt) {
    realDt = std::clamp(realDt, 0.0, kMaxStep);
    ++frame;
    realTime += realDt;
    const double gameDt = realDt * static_cast<double>(timeScale);
    gameTime += gameDt;
    unscaledDeltaTime = static_cast<float>(realDt);
    deltaTime = static_cast<float>(gameDt);
  }
};

// Tolerance of time comparisons: a wait of 0.5 s at 60 Hz must come due on frame 30, not 31.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace eng
