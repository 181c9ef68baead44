#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/describe.h"
#include "app/replay_script.h"
#include "app/session.h"

namespace app {

// What the game adds to a replay: `print state`, `print sounds`, `print ads`, `expect event`; and what the
// window front end adds: `shot`.
struct ReplayHooks {
  std::function<Props()> state;
  std::function<std::vector<std::string>()> sounds;  // clip slots played since the last call
  std::function<Props()> ads;
  std::function<bool(const std::string&)> eventLogged;
  // `shot FILE`: writes a picture of the current frame; false with a message when it cannot.
  std::function<bool(const std::string& file, std::string& error)> shot;
};
ReplayHooks gameReplayHooks(Session& s);
// Stands in for the selection screen: the patient and ailment given on the command line, into the
// session's treatment record.
void applyChoice(Session& s, const Options& opts);

// Runs the commands on a started session, printing to `out`. Returns 0 when every expect held,
// 1 otherwise.
int runReplay(Session& s, const std::vector<Command>& commands, std::ostream& out, const ReplayHooks& hooks);

}  // namespace app
