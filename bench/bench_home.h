// Where a benchmark runs: the build folder (the disk tunes lie there, one up from
// the benchmark) and a home of its own, so that no player file of the machine is
// read.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Answers the home made, or "" when none could be made.
inline std::string EnterBenchFolders() {
  if (chdir("..") != 0) std::perror("chdir");
  char home[] = "/tmp/quorvane-bench-XXXXXX";
  if (!mkdtemp(home)) return "";
  std::filesystem::create_directory(std::string(home) + "/Documents");
  setenv("HOME", home, 1);
  return home;
}
