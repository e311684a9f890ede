// The look of a stage: equal when nothing that shows changed, different after any change a player
// would see (drawn with the real fonts, so text counts too).
#include <gtest/gtest.h>

#include <functional>

#include "backend_support.h"
#include "core/engine.h"
#include "core/look.h"
#include "core/scroll.h"
#include "headless/headless.h"

namespace {

// Each case in the table builds its own scene, so a change made by one never reaches the next. The
// members keep a handle on every object a case alters, alongside the tree that draws them.
struct Scene {
  std::shared_ptr<eng::Stage> stage = std::make_shared<eng::Stage>(800, 480);
  std::shared_ptr<eng::Image> image = eng::Image::make(eng::Texture::fromPixels(backend_test::solid(20, 20, 0xFFFFFF)));
  std::shared_ptr<eng::Quad> quad = eng::Quad::make(30, 30, 0x00FF00);
  std::shared_ptr<eng::TextField> text = eng::TextField::make(200, 40, "안녕", "", 20, 0xFFFFFF);
  std::shared_ptr<eng::ScrollContainer> list = std::make_shared<eng::ScrollContainer>(100, 100);
  std::shared_ptr<eng::Quad> hidden = eng::Quad::make(30, 30, 0xFF0000);
  Scene() {
    stage->addChild(image);
    stage->addChild(quad);
    stage->addChild(text);
    // Five quads 60 high add up to 300 in a list 100 high, which leaves the scroll case room to
    // move to 40. Multiplying by 1 to 5 gives five different greys, 0x202020 up to 0xA0A0A0, with
    // no carry between colour channels.
    for (int i = 0; i < 5; ++i) list->addChild(eng::Quad::make(100, 60, 0x202020 * (i + 1)));
    list->layout();
    stage->addChild(list);
    // It joins the tree although invisible; the hidden_object_moves case would prove nothing if it
    // were not on the stage.
    hidden->visible = false;
    stage->addChild(hidden);
  }
};

// The name also becomes part of the test's name, where gtest accepts just letters, digits and
// underscores, and it must be unique in the table.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  bool shows;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// A fresh texture counts as a change even when its pixels equal the old ones (retexture), while
// setting an equal string does not (same_text_again). Reorder adds a child that is already on the
// stage, which must move it to a new place in the drawing order.
const Change CHANGES[] = {
    {"nothing", [](Scene&) {}, false},
    {"move", [](Scene& s) { s.image->x += 1; }, true},
    {"scale", [](Scene& s) { s.image->scaleX = 1.5f; }, true},
    {"turn", [](Scene& s) { s.quad->rotation = 0.1f; }, true},
    {"fade", [](Scene& s) { s.quad->alpha = 0.5f; }, true},
    {"tint", [](Scene& s) { s.image->color = 0x808080; }, true},
    {"colour", [](Scene& s) { s.quad->color = 0x0000FF; }, true},
    {"retexture", [](Scene& s) { s.image->setTexture(eng::Texture::fromPixels(backend_test::solid(20, 20, 0xFFFFFF))); }, true},
    {"text", [](Scene& s) { s.text->setText("안녕하세요"); }, true},
    {"text_colour", [](Scene& s) { s.text->setColor(0xFAED7D); }, true},
    {"add", [](Scene& s) { s.stage->addChild(eng::Quad::make(5, 5)); }, true},
    {"remove", [](Scene& s) { s.quad->removeFromParent(); }, true},
    {"reorder", [](Scene& s) { s.stage->addChild(s.image); }, true},
    {"hide", [](Scene& s) { s.text->visible = false; }, true},
    {"scroll", [](Scene& s) { s.list->setScrollY(40); }, true},
    {"stage_colour", [](Scene& s) { s.stage->color = 0x101010; }, true},
    {"hidden_object_moves", [](Scene& s) { s.hidden->x = 300; }, false},
    {"same_text_again", [](Scene& s) { s.text->setText("안녕"); }, false},
};

class LookTable : public ::testing::TestWithParam<Change> {
 protected:
  // One instance serves the whole suite and is made before the first scene. Without a content
  // folder it starts on the current directory.
  static void SetUpTestSuite() { headless_ = new eng::Headless(backend_test::contentDir().value_or(".")); }
  static void TearDownTestSuite() { delete headless_; }
  static inline eng::Headless* headless_ = nullptr;
};

TEST_P(LookTable, ChangesWhenWhatShowsChanges) {
  Scene s;
  uint64_t before = eng::lookOf(*s.stage);
  EXPECT_EQ(eng::lookOf(*s.stage), before) << "the look of an untouched stage is stable";
  GetParam().apply(s);
  // Comparing two booleans checks both directions: a visible change that leaves the look alone
  // fails, and so does an invisible one that alters it.
  EXPECT_EQ(eng::lookOf(*s.stage) != before, GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Changes, LookTable, ::testing::ValuesIn(CHANGES),
                         [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

}  // namespace
