#pragma once
// What an MP3 file is to the game. Every sound it ships is one, and a sound is only ever taken as
// one: the start-up check and the sound backend both ask this, so a file the check lets through
// is a file the backend will try, and nothing else is handed to a decoder.
#include <string>

namespace eng {

// "" when `bytes` are an MP3 file: an optional ID3v2 tag (its size from its syncsafe header),
// then MPEG audio Layer III frames to the end, each header valid and of the same version and
// sample rate as the first, each next one where the length of the one before says, and after
// the last frame nothing but an optional ID3v1 tag. Otherwise why not, such as "not an MP3 sound
// (a MIDI file)" or "cut off inside an MP3 frame (at byte 1880)".
//
// It reads only the headers: a file whose frames chain but whose audio data is garbage passes,
// and the decoder has to cope with it.
std::string mp3Problem(const std::string& bytes);

}  // namespace eng
