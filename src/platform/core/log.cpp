/*
 * Sends each line to the installed sink or, without one, to stderr with a newline added; setting
 * an empty function restores stderr.
 */
#include "core/log.h"

#include <iostream>

namespace eng {
namespace {
std::function<void(const std::string&)>& sinkRef() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void log(const std::string& line) {
  if (auto& s = sinkRef()) {
    s(line);
    return;
  }
  std::cerr << line << '\n';
}

void setLogSink(std::function<void(const std::string&)> sink) { sinkRef() = std::move(sink); }
}  // namespace eng
