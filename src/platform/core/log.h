#pragma once
// Debug tracing. Nothing here is behaviour: it only helps a developer follow what happened.
#include <functional>
#include <string>

namespace eng {
void log(const std::string& line);
// Tests may capture the trace; by default it goes to stderr, where a line that cannot be
// written is dropped.
void setLogSink(std::function<void(const std::string&)> sink);
}  // namespace eng
