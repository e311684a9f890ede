// The trace on stderr when nobody can take a line: the line is dropped, the program goes on, and
// the next line that can be written is. Each case runs in a child process (its stderr is swapped
// for a pipe), bounded, so a writer that waits or spins on a full pipe fails instead of hanging.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "bounded_child.h"
#include "core/log.h"

namespace {

// Everything the pipe's reading end holds now, without waiting.
std::string drain(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  return got;
}

// Exit codes of the child, one for each way it can go wrong.
enum : int { kOk = 0, kNoPipe = 10, kLostLine = 11, kWrongText = 12 };

TEST(Log, ALineNobodyCanTakeIsDroppedAndTheNextOneStillGoesOut) {
  struct Case {
    const char* name;
    // Makes stderr a pipe nobody can write to now; returns the reading end to drain later, or -1
    // when the reader is gone.
    int (*spoil)();
  };
  const Case cases[] = {
      {"the reader closed its end (EPIPE)",
       [] {
         int p[2];
         if (pipe(p) != 0) return -2;
         close(p[0]);
         dup2(p[1], STDERR_FILENO);
         close(p[1]);
         return -1;
       }},
      {"a full pipe that does not wait (EAGAIN)",
       [] {
         int p[2];
         if (pipe(p) != 0) return -2;
         fcntl(p[1], F_SETFL, O_NONBLOCK);
         const std::string block(4096, 'x');
         while (::write(p[1], block.data(), block.size()) > 0) {
         }
         for (char c = 'x'; ::write(p[1], &c, 1) == 1;) {
         }
         dup2(p[1], STDERR_FILENO);
         close(p[1]);
         return p[0];
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int rc = bounded::inChild([&c] {
      signal(SIGPIPE, SIG_IGN);  // as the programs do first thing
      int reader = c.spoil();
      if (reader == -2) return int(kNoPipe);
      for (int i = 0; i < 1000; ++i) eng::log("a line nobody takes");
      // A reader again: the old one drained, or a fresh pipe where the old reader is gone.
      int fresh[2];
      if (reader >= 0) {
        drain(reader);
      } else {
        if (pipe(fresh) != 0) return int(kNoPipe);
        dup2(fresh[1], STDERR_FILENO);
        close(fresh[1]);
        reader = fresh[0];
      }
      eng::log("after");
      std::string got = drain(reader);
      if (got.empty()) return int(kLostLine);
      return got == "after\n" ? int(kOk) : int(kWrongText);
    });
    EXPECT_NE(rc, bounded::kHung) << "the writer waited or spun on a pipe nobody reads";
    EXPECT_NE(rc, 128 + SIGPIPE) << "a line nobody takes ended the program";
    EXPECT_NE(rc, int(kLostLine)) << "the line after the dropped ones was lost too";
    EXPECT_EQ(rc, int(kOk));
  }
}

}  // namespace
