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

extern char** environ;

namespace bounded {

constexpr int kHung = -1;
// Far more than any of these runs takes, also under the sanitizers on a busy machine.
constexpr double kLimitSeconds = 120;

// Waits for pid at most limitSeconds; its exit code, 128 + the signal that ended it, or kHung
// (after killing it).
inline int waitFor(pid_t pid, double limitSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return kHung;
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

// Runs a program (argv[0] a path) with stdin empty and stdout and stderr in `output`.
inline int program(const std::vector<std::string>& argv, std::string& output,
                   double limitSeconds = kLimitSeconds) {
  char outPath[] = "/tmp/thirty-rooms-child-XXXXXX";
  int fd = mkstemp(outPath);
  if (fd < 0) return kHung;
  close(fd);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outPath, O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) == 0 ? waitFor(pid, limitSeconds) : kHung;
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(outPath, std::ios::binary);
  output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::remove(outPath);
  return rc;
}

}  // namespace bounded
