// The string table and the string file: the reading rules, and every shipped line measured with
// the real font against the field that shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "assets/assets.h"
#include "core/fonts.h"
#include "headless/headless.h"
#include "language/ResourceApplication.h"

namespace {
const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE properties [\n<!ELEMENT properties ( comment?, entry* ) >\n"
    "<!ATTLIST properties version CDATA #FIXED \"1.0\">\n<!ELEMENT comment (#PCDATA) >\n"
    "<!ELEMENT entry (#PCDATA) >\n<!ATTLIST entry key CDATA #REQUIRED>\n]>\n";

std::string contentDir() {
  const char* env = std::getenv("THIRTY_ROOMS_CONTENT");
  return env ? env : "";
}

struct StringTable : ::testing::Test {
  void TearDown() override { ResourceApplication::resourceArray.clear(); }
};
}  // namespace

TEST_F(StringTable, ReadingRules) {
  ResourceApplication t;
  ASSERT_TRUE(t.onCompleteResource(std::string(kHead) +
                                   "<properties><comment>한국어</comment>\n"
                                   "<!-- <entry key=\"hidden\">in a comment</entry> -->\n"
                                   "<entry key=\"title_001\">  1. 폭탄에 이어진 선을 잘라라  </entry>\n"
                                   "<entry key=\"dup\">first</entry><entry key=\"dup\">second</entry>\n"
                                   "</properties>"));
  EXPECT_EQ(t.get("title_001"), "1. 폭탄에 이어진 선을 잘라라");  // surrounding spaces do not show
  EXPECT_EQ(t.get("hidden"), "");                                // commented out: no such key
  EXPECT_EQ(t.get("dup"), "second");                             // the later entry wins
  EXPECT_EQ(t.get("absent"), "");
}

TEST_F(StringTable, AMalformedFileLeavesEveryTextEmpty) {
  ResourceApplication t;
  EXPECT_FALSE(t.onCompleteResource(std::string(kHead) + "<properties><entry key=\"a\">x</properties>"));
  EXPECT_EQ(t.get("a"), "");
  EXPECT_FALSE(t.onCompleteResource(""));
  EXPECT_EQ(t.get("a"), "");
}

// Every entry of the shipped file fits the field that shows it, at its size, with the real font.
TEST_F(StringTable, EveryShippedLineFitsItsField) {
  if (contentDir().empty()) GTEST_SKIP() << "THIRTY_ROOMS_CONTENT is not set";
  eng::Headless backend(contentDir());
  std::string text;
  ASSERT_TRUE(eng::readFile(contentDir() + "/font/resource_kr.xml", text));
  ResourceApplication t;
  ASSERT_TRUE(t.onCompleteResource(text));

  struct Field {
    const char* what;
    std::regex keys;
    float width, size, height;
  };
  // Paper-note lines start at x 190 on a paper that ends near x 650, so they keep to 460 px
  // although their field is 550 wide.
  const Field fields[] = {
      {"room 12's own caption", std::regex("title_012"), 710, 25, 200},
      // The card rooms' countdown stands at x 430 and draws over the caption line, which starts at 10.
      {"caption beside the card rooms' countdown", std::regex("title_01[36]"), 410, 30, 40},
      {"caption line", std::regex("title_[0-9]{3}(_[12])?"), 710, 30, 40},
      {"memo heading", std::regex("hint[0-9]+_000"), 500, 35, 40},
      {"memo line", std::regex("hint[0-9]+_[0-9]{3}"), 600, 30, 40},
      {"paper note line", std::regex("talk(21|30)_[0-9]{3}"), 460, 35, 45},
      {"dialogue line", std::regex("talk[0-9]+_[0-9]{3}"), 550, 30, 40},
      {"typewriter line", std::regex("stage1_[0-9]{3}"), 760, 28, 40},
  };
  auto& fe = eng::fonts();
  // The real font, not the crude stand-in that measures 0.6 em a character.
  ASSERT_NE(fe.measure("", 30, false, "가나다"), 0.6f * 30 * 3);
  size_t measured = 0;
  for (const auto& [key, value] : ResourceApplication::resourceArray) {
    if (key.empty()) continue;  // the comment element
    const Field* f = nullptr;
    for (const auto& cand : fields)
      if (std::regex_match(key, cand.keys)) {
        f = &cand;
        break;
      }
    ASSERT_NE(f, nullptr) << "no field known for key " << key;
    size_t lines = 0, start = 0;
    for (;;) {
      size_t nl = value.find('\n', start);
      std::string line = value.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      float w = fe.measure("", f->size, false, line);
      EXPECT_LE(w, f->width) << key << " (" << f->what << ") is " << w << " px wide: " << line;
      ++lines;
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    EXPECT_LE(lines * fe.lineHeight("", f->size, false), f->height + 1) << key << " has too many lines";
    ++measured;
  }
  EXPECT_GT(measured, 200u);
}
