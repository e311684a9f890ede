#pragma once
// Every text the game draws from its own code rather than from the string file, in one table:
// the screens take their texts from here by name, and the start-up font check draws every entry
// (with every character of the string file and the stand-ins' texts), so a glyph the font has
// lost stops the game at start instead of leaving a gap in a word on screen. A text drawn from
// code belongs in this table; once here it is checked with the rest, with nothing else to list.
//
// Numbers the game writes from its own values (room numbers, hint counts, pad entries,
// countdowns, room 20's mine counts, room 29's wheels) are digits, which NUMBERS holds.
#include <array>
#include <string>
#include <vector>

// TEXT(name, text) for a text, LIST(name, texts...) for labels drawn alike (a pad's keys); the
// names become constants in FixedTexts (a LIST an std::array of its texts).
#define THIRTY_ROOMS_FIXED_TEXTS(TEXT, LIST)                                                              \
  /* The digits of every number the game writes. */                                                      \
  TEXT(NUMBERS, "0123456789")                                                                             \
  /* The confirm popup's two questions. */                                                                \
  TEXT(CONFIRM_HOME, "처음으로 돌아가시겠습니까?")                                                        \
  TEXT(CONFIRM_QUIT, "게임을 종료하시겠습니까?")                                                          \
  /* The notice over the level select when a locked room is touched. */                                   \
  TEXT(NOTICE_LOCKED_ROOM, "이전 스테이지를 먼저 클리어해주세요.")                                        \
  /* The credits, page by page: a heading and up to four lines. */                                        \
  TEXT(CREDITS_PROGRAMMING, "Programming")                                                                \
  TEXT(CREDITS_MAKER, "Quillbrook Games")                                                                 \
  TEXT(CREDITS_CODE, "Game and engine in C++, on SDL2 and pugixml")                                       \
  TEXT(CREDITS_DESIGN, "Design Resource")                                                                 \
  TEXT(CREDITS_PICTURES, "Pictures: our own vector art, made with the game")                              \
  TEXT(CREDITS_SVG, "Drawn in SVG, rasterised with librsvg")                                              \
  TEXT(CREDITS_FONT, "Font: NanumGothic Bold")                                                            \
  TEXT(CREDITS_FONT_COPYRIGHT, "Copyright (c) 2010, NAVER Corporation")                                   \
  TEXT(CREDITS_LICENCE, "NanumGothic Bold is licensed under the\nSIL Open Font License, Version 1.1")     \
  TEXT(CREDITS_RESERVED_NAMES, "Reserved Font Names: Nanum, NanumGothic")                                 \
  TEXT(CREDITS_LICENCE_TEXT, "Licence text: http://scripts.sil.org/OFL")                                  \
  TEXT(CREDITS_SOUND, "Sound")                                                                            \
  TEXT(CREDITS_SOUND_MAKER, "Sound effects and music: Quillbrook Games")                                  \
  TEXT(CREDITS_SOUND_MADE, "Synthesised from our own scripts\nwith SoX (Sound eXchange)")                 \
  TEXT(CREDITS_SOUND_ENCODED, "Encoded to MP3 with LAME")                                                 \
  /* The ending's two captions. */                                                                        \
  TEXT(ENDING_THE_END, "THE END")                                                                         \
  TEXT(ENDING_CONTINUE, "AND IT WILL CONTINUE")                                                           \
  /* Room 14's syllable pad, row by row. */                                                               \
  LIST(ROOM14_PAD, "강", "대", "닫", "문", "힌", "열", "긴", "곰",                                         \
       "소", "잠", "슨", "쇠", "물", "철", "자", "녹")                                                      \
  /* Room 18's syllable pad, row by row. */                                                               \
  LIST(ROOM18_PAD, "시", "라", "계", "등", "빛", "산", "운", "종",                                         \
       "해", "화", "불", "면", "물", "약", "이", "영")                                                      \
  /* Room 22's four answer words, button by button. */                                                    \
  LIST(ROOM22_ANSWERS, "아버지", "형", "삼촌", "할아버지")                                                \
  /* Room 25's four signs. */                                                                             \
  LIST(ROOM25_SIGNS, "24 = 3", "79 = 8", "13 = 2", "1517 = ?")                                            \
  /* Room 28's ten letter tiles, row by row. */                                                           \
  LIST(ROOM28_LETTERS, "G", "E", "I", "O", "I", "I", "O", "E", "E", "D")

namespace FixedTexts {

#define THIRTY_ROOMS_FIXED_TEXT(name, text) inline constexpr const char* name = text;
#define THIRTY_ROOMS_FIXED_LIST(name, ...) inline constexpr std::array name{__VA_ARGS__};
THIRTY_ROOMS_FIXED_TEXTS(THIRTY_ROOMS_FIXED_TEXT, THIRTY_ROOMS_FIXED_LIST)
#undef THIRTY_ROOMS_FIXED_TEXT
#undef THIRTY_ROOMS_FIXED_LIST

// Every text of the table, in its order, then every text of the ad and share stand-ins: what the
// start-up font check draws besides the string file.
const std::vector<std::string>& all();

}  // namespace FixedTexts
