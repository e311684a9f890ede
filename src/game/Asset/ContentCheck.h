#pragma once
// Checks, before the game starts, that every file the game ships is there and readable: the
// font, the string file, the boot screen's pictures, every picture and frame list of the asset
// registry and the sounds. Pictures are checked whole (header, size, every chunk) without being
// decoded; each frame list must fit its picture. The game has no way round a missing file of its
// own, so the desktop game and the replay tool stop at once, naming the first one.
#include <string>

namespace ContentCheck {
// The first problem found under the content root (eng::contentRoot()), as "<file>: <why>", or
// an empty string when everything is in place.
std::string firstProblem();
}  // namespace ContentCheck
