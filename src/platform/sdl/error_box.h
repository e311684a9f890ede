#pragma once
// A message box for a failure the player must see before the game stops (the desktop build).
#include <string>

namespace eng::sdl {
// Shows an error box with the message (no window needed); also writes it to stderr.
void showErrorBox(const std::string& title, const std::string& message);
}  // namespace eng::sdl
