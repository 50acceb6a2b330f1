// The game started where there is no display: it says so on standard error and
// ends with a failure instead of running where nobody can see it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/harness/harness.h"

// Starts the built game as a child process with a hand-made environment, once with no DISPLAY and
// once with one that should lead nowhere. RunGame collects the child's standard error through a
// pipe while polling for its exit, and hands both back in a GameRun. The test checks first that
// the child ended, then that it exited normally, and only then its exit code and message.
extern char** environ;

namespace {

// ended stays false when the pipe or the spawn fails and when the child had to be killed. status
// is the raw waitpid value, to be read through WIFEXITED and WEXITSTATUS.
struct GameRun {
  bool ended = false;
  int status = 0;
  String err;
};

// Runs the game with exactly `env`; gives up (and kills it) after 60 s.
GameRun RunGame(const String& program, const std::vector<String>& env) {
  GameRun run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> envp;
  for (const String& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    return run;
  }
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buf[512];
  // The pipe is emptied before each look at the child, because a child writing to a full pipe
  // would block and never exit. The read end is non-blocking, so read gives -1 when nothing is
  // waiting and the poll goes on.
  for (;;) {
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) run.err.append(buf, std::size_t(n));
    if (::waitpid(pid, &run.status, WNOHANG) == pid) {
      run.ended = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &run.status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The child may have written between the last read and its exit, so the rest is fetched here.
  ssize_t n;
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) run.err.append(buf, std::size_t(n));
  ::close(pipeFds[0]);
  return run;
}

class NoDisplayTest : public HeadlessTest {};

TEST_F(NoDisplayTest, TheGameSaysThereIsNoDisplayAndFails) {
  const char* build = std::getenv("QUORVANE_BUILD_DIR");
  const String program = String(build ? build : "") + "/quorvane";
  if (!build || !std::filesystem::exists(program)) GTEST_SKIP() << "no game built at " << program;
  std::vector<String> base = {"HOME=" + SandboxHome(), "PATH=/usr/bin:/bin",
                              "SDL_AUDIODRIVER=dummy"};
  // Sanitizer builds read their options from the environment.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = std::getenv(name)) base.push_back(String(name) + "=" + v);
  struct Case {
    const char* what;
    std::vector<String> extra;
  } cases[] = {
      {"no display named", {}},
      {"a display that is not there", {"DISPLAY=:4711"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per case keeps one case's DISPLAY out of the next.
    std::vector<String> env = base;
    env.insert(env.end(), c.extra.begin(), c.extra.end());
    const GameRun run = RunGame(program, env);
    ASSERT_TRUE(run.ended) << "it kept running without a display";
    ASSERT_TRUE(WIFEXITED(run.status)) << "it did not end by itself";
    EXPECT_NE(WEXITSTATUS(run.status), 0);
    EXPECT_NE(run.err.find("no display available"), String::npos) << run.err;
  }
}

}  // namespace
