#include "language/StringKeys.h"

namespace {

// "hint12_" and 1 -> "hint12_001".
std::string numbered(const std::string& prefix, int n) {
  std::string num = std::to_string(n);
  return prefix + std::string(num.size() < 3 ? 3 - num.size() : 0, '0') + num;
}

void range(std::vector<std::string>& out, const std::string& prefix, int first, int last) {
  for (int n = first; n <= last; ++n) out.push_back(numbered(prefix, n));
}

// The last hint line of each room, by room number (its heading is line 000).
constexpr int kLastHintLine[31] = {0, 2, 2, 2, 4, 1, 3, 3, 2, 4, 6, 1, 6, 2, 2, 2,
                                   2, 3, 2, 2, 4, 2, 2, 4, 2, 2, 4, 2, 3, 5, 7};

std::vector<std::string> build() {
  std::vector<std::string> k;
  range(k, "stage1_", 1, 23);   // the intro's story
  range(k, "stage1_", 29, 38);  // the ending's story
  range(k, "title_", 1, 30);    // the room captions
  for (const char* sub : {"title_022_1", "title_022_2", "title_026_1", "title_026_2", "title_027_1", "title_027_2",
                          "title_028_1", "title_029_1", "title_029_2", "title_030_1", "title_030_2"})
    k.push_back(sub);
  for (int room = 1; room <= 30; ++room) range(k, "hint" + std::to_string(room) + "_", 0, kLastHintLine[room]);
  struct Talk {
    int room, lines;
  };
  // Dialogue lines (rooms 4, 7, 10, 14, 22, 26) and paper notes (rooms 21, 30).
  for (Talk t : {Talk{4, 4}, Talk{7, 7}, Talk{10, 5}, Talk{14, 3}, Talk{22, 11}, Talk{26, 8}, Talk{21, 3}, Talk{30, 15}})
    range(k, "talk" + std::to_string(t.room) + "_", 1, t.lines);
  return k;
}

// Lookups run on the event loop's thread only.
std::set<std::string>& record() {
  static std::set<std::string> s;
  return s;
}

}  // namespace

namespace StringKeys {

const std::vector<std::string>& all() {
  static const std::vector<std::string> keys = build();
  return keys;
}

bool listed(const std::string& key) {
  static const std::set<std::string> keys(all().begin(), all().end());
  return keys.count(key) != 0;
}

void noteLookup(const std::string& key) {
  if (!listed(key)) record().insert(key);
}

const std::set<std::string>& unlisted() { return record(); }

void clearUnlisted() { record().clear(); }

}  // namespace StringKeys
