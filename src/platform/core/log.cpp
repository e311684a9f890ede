#include "core/log.h"

#include <unistd.h>

#include <cerrno>

namespace eng {
namespace {
std::function<void(const std::string&)>& sinkRef() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// One write of the line and its line break, so lines from elsewhere do not cut into it. A line
// that cannot be written (stderr closed at its reading end, a full pipe that will not wait) is
// dropped: the trace never stops the game, and the next line is tried afresh. The program
// ignores SIGPIPE, so a reader that went away is an EPIPE here, not the end of the game.
void writeToStderr(const std::string& line) {
  std::string out = line + '\n';
  const char* p = out.data();
  size_t left = out.size();
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}
}  // namespace

void log(const std::string& line) {
  if (auto& s = sinkRef()) {
    s(line);
    return;
  }
  writeToStderr(line);
}

void setLogSink(std::function<void(const std::string&)> sink) { sinkRef() = std::move(sink); }
}  // namespace eng
