/*
 * Expands the text table a second time, now into one flat list of strings, built on the first call
 * and kept for the run.
 */
#include "language/FixedTexts.h"

#include "services/stand_in_texts.h"

namespace FixedTexts {

const std::vector<std::string>& all() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
// Takes the constant the header defined under that name; the text argument goes unused.
#define THIRTY_ROOMS_FIXED_TEXT(name, text) out.emplace_back(name);
#define THIRTY_ROOMS_FIXED_LIST(name, ...) out.insert(out.end(), name.begin(), name.end());
    THIRTY_ROOMS_FIXED_TEXTS(THIRTY_ROOMS_FIXED_TEXT, THIRTY_ROOMS_FIXED_LIST)
#undef THIRTY_ROOMS_FIXED_TEXT
#undef THIRTY_ROOMS_FIXED_LIST
    out.insert(out.end(), eng::standin::all().begin(), eng::standin::all().end());
    return out;
  }();
  return texts;
}

}  // namespace FixedTexts
