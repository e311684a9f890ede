#pragma once
// Runs a piece of a test in a child process with a bounded wait, for what may hang (a read from
// a named pipe waits for a writer for good): the test then fails, naming the hang, instead of
// never ending. The bound only catches a hang; it is no speed goal.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/spawn.h"

extern char** environ;

namespace bounded {

constexpr int kHung = -1;
// Far more than any of these runs takes, also under the sanitizers on a busy machine.
constexpr double kLimitSeconds = 120;

// Waits for pid at most limitSeconds; its exit code, 128 + the signal that ended it, or kHung
// (after killing it). While it runs, `terminateWhen` (when given) is asked every 20 ms; once it
// holds, pid gets one SIGTERM, the polite way to end a program that would run on.
inline int waitFor(pid_t pid, double limitSeconds, const std::function<bool()>& terminateWhen = {}) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  bool terminated = false;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return kHung;
    if (!terminated && terminateWhen && terminateWhen()) {
      kill(pid, SIGTERM);
      terminated = true;
    }
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return kHung;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Runs body in a forked child; its return value is the child's exit code.
inline int inChild(const std::function<int()>& body, double limitSeconds = kLimitSeconds) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  if (pid < 0) return kHung;
  return waitFor(pid, limitSeconds);
}

// Starts a program (argv[0] a path) with these file actions and waits for it as waitFor does.
inline int spawnAndWait(const std::vector<std::string>& argv, const posix_spawn_file_actions_t& fa,
                        double limitSeconds, const std::function<bool()>& terminateWhen = {}) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The program starts with SIGPIPE at its default, as from a shell, whatever this process did
  // with it: what the program does about a closed pipe is its own.
  posix_spawnattr_t attr;
  eng::initSpawnWithDefaultSigpipe(attr);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, args[0], &fa, &attr, args.data(), environ) == 0;
  posix_spawnattr_destroy(&attr);
  return started ? waitFor(pid, limitSeconds, terminateWhen) : kHung;
}

// Runs a program (argv[0] a path) with stdin empty and stdout and stderr in `output`;
// `terminateWhen` as for waitFor, for a program that does not end by itself.
inline int program(const std::vector<std::string>& argv, std::string& output,
                   double limitSeconds = kLimitSeconds, const std::function<bool()>& terminateWhen = {}) {
  char outPath[] = "/tmp/thirty-rooms-child-XXXXXX";
  int fd = mkstemp(outPath);
  if (fd < 0) return kHung;
  close(fd);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outPath, O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  int rc = spawnAndWait(argv, fa, limitSeconds, terminateWhen);
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(outPath, std::ios::binary);
  output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::remove(outPath);
  return rc;
}

// Runs a program with stdin empty and stdout and stderr one pipe whose reading end is closed
// before the program starts: every write to either fails (EPIPE, and SIGPIPE unless ignored).
// `terminateWhen` as for waitFor, for a program that does not end by itself.
inline int programIntoClosedPipe(const std::vector<std::string>& argv, const std::function<bool()>& terminateWhen = {},
                                 double limitSeconds = kLimitSeconds) {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return kHung;
  close(p[0]);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, p[1], 1);
  posix_spawn_file_actions_adddup2(&fa, p[1], 2);
  int rc = spawnAndWait(argv, fa, limitSeconds, terminateWhen);
  posix_spawn_file_actions_destroy(&fa);
  close(p[1]);
  return rc;
}

}  // namespace bounded
