#pragma once
// Runs a program to its end as the benchmarks time it: its output read as it comes, its wall time, its
// CPU time, and when it printed a marker line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Run {
  bool ran = false;  // the program could be started
  int status = -1;   // its exit code, -1 when it did not exit normally
  double wall = 0;   // seconds
  double cpu = 0;    // seconds of user and system time
  double marked = 0;  // seconds until it printed `mark` (0: it did not)
  std::string out;
};

// A started program whose standard output is read through `out` (-1: it could not be started).
struct Child {
  pid_t pid = -1;
  int out = -1;
};

// Starts args[0] (a path) with args, its standard output into a pipe, its standard error thrown away (or
// into the same pipe).
inline Child spawnReading(std::vector<std::string> args, bool keepErrors = false) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 1);
  if (keepErrors)
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 2);
  else
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
  posix_spawn_file_actions_addclose(&fa, pipeFd[1]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(pipeFd[1]);
  if (spawned != 0) {
    close(pipeFd[0]);
    return {};
  }
  return {pid, pipeFd[0]};
}

// Runs args[0] (a path) with args to its end, standard error thrown away (or kept with the output).
inline Run run(std::vector<std::string> args, const std::string& mark = {}, bool keepErrors = false) {
  Run r;
  const auto t0 = std::chrono::steady_clock::now();
  const Child child = spawnReading(std::move(args), keepErrors);
  if (child.pid < 0) return r;
  const pid_t pid = child.pid;
  const int readFd = child.out;
  r.ran = true;
  char buf[4096];
  for (ssize_t n; (n = read(readFd, buf, sizeof buf)) > 0;) {
    r.out.append(buf, static_cast<std::size_t>(n));
    if (!mark.empty() && r.marked == 0 && r.out.find(mark) != std::string::npos)
      r.marked = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  close(readFd);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
          static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  return r;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The machine's load over the last minute, as uptime says it.
inline std::string loadAverage() {
  double l[3] = {};
  if (getloadavg(l, 3) < 3) return "unknown";
  char s[64];
  std::snprintf(s, sizeof s, "%.2f %.2f %.2f on %ld cores", l[0], l[1], l[2], sysconf(_SC_NPROCESSORS_ONLN));
  return s;
}

}  // namespace bench
