#pragma once
// Every text the desktop's stand-ins for the ad networks and the share sheet draw, in one table:
// the overlay takes its texts from here by name, and the game's start-up font check draws every
// entry, so a text added here is checked with the rest.
#include <string>
#include <vector>

// TEXT(name, text) for each one; the names become constants in eng::standin.
#define THIRTY_ROOMS_STAND_IN_TEXTS(TEXT)                      \
  /* The banner panel: a word and its Latin tag. */            \
  TEXT(BANNER_WORD, "광고")                                    \
  TEXT(BANNER_TAG, "AD")                                       \
  /* The full-screen videos: their captions, and the line under the countdown. */ \
  TEXT(REWARDED_VIDEO, "광고 영상")                            \
  TEXT(INTERSTITIAL, "광고")                                   \
  TEXT(VIDEO_HINT, "광고가 끝나면 게임으로 돌아갑니다 (AD)")   \
  /* The share sheet's notice once the text is on the clipboard. */ \
  TEXT(SHARE_COPIED, "클립보드에 복사했습니다")

namespace eng::standin {

#define THIRTY_ROOMS_STAND_IN_CONSTANT(name, text) inline constexpr const char* name = text;
THIRTY_ROOMS_STAND_IN_TEXTS(THIRTY_ROOMS_STAND_IN_CONSTANT)
#undef THIRTY_ROOMS_STAND_IN_CONSTANT

// Every text of the table, in its order. (The countdown's numbers are digits.)
inline const std::vector<std::string>& all() {
#define THIRTY_ROOMS_STAND_IN_ENTRY(name, text) text,
  static const std::vector<std::string> texts{THIRTY_ROOMS_STAND_IN_TEXTS(THIRTY_ROOMS_STAND_IN_ENTRY)};
#undef THIRTY_ROOMS_STAND_IN_ENTRY
  return texts;
}

}  // namespace eng::standin
