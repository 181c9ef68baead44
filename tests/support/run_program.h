#pragma once
// Runs a command line through the shell and gives its exit code and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace dg_test {

struct ProgramResult {
  int code = -1;  // -1 when it did not exit normally
  std::string out;  // standard output and standard error together
};

inline ProgramResult runProgram(const std::string& commandLine) {
  const std::string cmd = commandLine + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ProgramResult r;
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace dg_test
