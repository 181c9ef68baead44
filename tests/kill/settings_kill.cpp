// The kill test: a child process saves settings as fast as it can and is killed (SIGKILL) at a random
// moment, over and over. Each save sets two keys together, as the consent answer and its shown flag are
// set. After every kill the next start must find settings.json whole, holding one complete save (both
// keys of the old pair or both of the new one, never one without the other), no later than before, and
// nothing set aside as damaged; temp files of killed saves are gone once the next game has started.
//   settings_kill [KILLS, default 1000] [SEED]     exits 0 when every kill held, 1 with the first fault
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"

namespace fs = std::filesystem;

namespace {

int checkOf(int n) { return static_cast<int>((static_cast<long long>(n) * 7919 + 13) % 1000003); }

// The child: every save moves "counter" on and writes its check value with it, in one save.
[[noreturn]] void saveForever(const fs::path& dir) {
  eng::Log log;
  log.setQuiet(true);
  eng::SettingsStore store(dir, log);
  for (int n = store.getInt("counter", 0) + 1;; ++n) store.setInts({{"counter", n}, {"check", checkOf(n)}});
}

int fail(int kill, const std::string& why) {
  std::fprintf(stderr, "settings_kill: kill %d: %s\n", kill, why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  const fs::path dir = fs::temp_directory_path() / ("dg-settings-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 rng(seed);
  int last = 0, whole = 0;
  for (int k = 1; k <= kills; ++k) {
    const pid_t child = fork();
    if (child < 0) return fail(k, "fork failed");
    if (child == 0) saveForever(dir);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    eng::Log log;
    log.setQuiet(true);
    eng::SettingsStore store(dir, log);  // the next start
    for (const auto& l : log.lines())
      if (l.level == eng::Log::Level::Error) return fail(k, "the next start reports: " + std::string(l.text));
    const int counter = store.getInt("counter", 0), check = store.getInt("check", -1);
    if (check != checkOf(counter) && !(counter == 0 && check == -1))
      return fail(k, "counter " + std::to_string(counter) + " with check " + std::to_string(check) + " is no save");
    if (counter < last) return fail(k, "counter went back from " + std::to_string(last) + " to " + std::to_string(counter));
    if (counter > last) ++whole;
    last = counter;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "settings.json") return fail(k, "left in the folder after the next start: " + name);
    }
  }
  std::printf("settings_kill: %d kills, every file whole, both keys of a pair or neither (%d saves reached, %d kills after a new save)\n",
              kills, last, whole);
  fs::remove_all(dir);
  return 0;
}
