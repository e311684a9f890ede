#pragma once
// The game's own files turned out missing or broken while it runs (a picture that will not
// decode, a string file that cannot be read). There is no way round that, so the backend's
// handler stops the game with a message naming the file; without a handler (tests that boot
// the game on purpose-made content) it is only traced.
#include <functional>
#include <string>

namespace eng {
void contentFailure(const std::string& message);
void setContentFailureHandler(std::function<void(const std::string&)> handler);
}  // namespace eng
