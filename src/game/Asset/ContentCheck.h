#pragma once
// Checks, before the game starts, that every file the game ships is there and sound: the font
// (it must lie whole in its file and draw every character of the string file and every text the
// game draws from its own code, language/FixedTexts.h), the string file (it must hold every key the game reads), the boot screen's
// pictures, every picture and frame list of the asset registry (each frame list must fit its
// picture and hold every frame its atlas was built with) and the sounds (each an MP3 file, by
// the same test the sound backend makes before it decodes one). Only regular files are
// taken: a named pipe or a folder in the place of one is refused, never waited on, and a file
// far larger than any the game ships is refused from its size, never read. Pictures are
// checked whole (header, size, every chunk) without being decoded. The game has no way round a
// broken file of its own, so the desktop game and the replay tool stop at once, naming the
// first one.
#include <functional>
#include <string>

namespace ContentCheck {
// Opens the font file at `path` with the text backend and measures and draws `sample` (lines
// split at '\n'); "" when that works, else why, naming the file.
using FontCheck = std::function<std::string(const std::string& path, const std::string& sample)>;

// The first problem found under the content root (eng::contentRoot()), as "<file>: <why>", or
// an empty string when everything is in place.
std::string firstProblem(const FontCheck& fontCheck);
}  // namespace ContentCheck
