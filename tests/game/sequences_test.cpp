// The success and failure sequences, driven on the real game from the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common.h"
#include "Global.h"
#include "core/engine.h"
#include "core/stage.h"
#include "game_fixture.h"

namespace {

// Drives the success and failure sequences step by step on the game clock and compares the stage,
// the sounds and the ad calls at each stop. Every test begins on a freshly booted title with both
// logs emptied, so what they hold afterwards came from the test itself. Waits add up from the call
// that starts a sequence, and a pair of stops usually brackets each change, one just before it and
// one just after. The sequences act on objects shared through Global, so a started sequence is
// removed again before the next one is begun.
class SequencesTest : public GameTest {
 protected:
  void SetUp() override {
    // A failed ASSERT inside the helper only returns from the helper. The wrapper makes it stop
    // this function too, before the pointers below are used.
    ASSERT_NO_FATAL_FAILURE(freshGameAtTitle());
    ASSERT_TRUE(Global::_common);
    calls().clear();
    game->sounds().clear();
  }

  // Returned by reference: SetUp empties the fake network's own list through it, not a copy.
  std::vector<std::string>& calls() { return game->fakes().second->calls; }
};

// The stops fall at 650, 750, 2050, 2450 and 2550 ms after Open. The button is hidden at 2450 and
// visible at 2550, which pins its 2500 ms step to within 50 ms either side.
TEST_F(SequencesTest, SuccessSequenceRunsItsStepsAndShowsTheButtonAt2500ms) {
  auto& c = *Global::_common;
  c.Open();
  EXPECT_EQ(calls(), std::vector<std::string>{"banner:show"});
  EXPECT_TRUE(game->fakes().second->banner);
  // The tag is 1 from the moment the sequence starts, long before the button can be seen, and goes
  // back to 0 on removal. Visibility and tag are therefore checked separately.
  EXPECT_EQ(Global::btn_result->i_position, 1);
  // Added in order, above everything that was there; all transparent, the button hidden.
  for (auto& o : {Global::next_back, Global::next_door, Global::next_arrow}) {
    ASSERT_TRUE(onRoot(o));
    EXPECT_FLOAT_EQ(o->alpha, 0);
  }
  ASSERT_TRUE(onRoot(Global::btn_result));
  EXPECT_LT(depth(Global::next_back), depth(Global::next_door));
  EXPECT_LT(depth(Global::next_door), depth(Global::next_arrow));
  EXPECT_LT(depth(Global::next_arrow), depth(Global::btn_result));
  // The highest child index is the count minus one, so this places the button above everything
  // else on the root.
  EXPECT_EQ(depth(Global::btn_result), static_cast<int>(Global::root().numChildren()) - 1);
  EXPECT_FALSE(Global::btn_result->visible);
  EXPECT_FLOAT_EQ(Global::next_door->x, 15);
  EXPECT_FLOAT_EQ(Global::next_door->y, 38);

  game->wait(650);  // the two fades are nearly done; the door has not moved
  EXPECT_GT(Global::next_back->alpha, 0.9f);
  EXPECT_GT(Global::next_door->alpha, 0.9f);
  EXPECT_FLOAT_EQ(Global::next_door->y, 38);
  EXPECT_FALSE(game->sounds().played("sound_door"));

  game->wait(100);  // 0.75 s: the door sounds and begins to rise
  EXPECT_TRUE(game->sounds().played("sound_door"));
  EXPECT_FLOAT_EQ(Global::next_door->alpha, 1);
  EXPECT_LT(Global::next_door->y, 38);
  EXPECT_FLOAT_EQ(Global::next_arrow->alpha, 0);

  game->wait(1300);  // 2.05 s: the door is up, the arrow fades in
  // The slide runs from y 38 to y -250, a rise of 288 pixels, and is finished before the arrow's
  // fade is.
  EXPECT_FLOAT_EQ(Global::next_door->y, -250);
  EXPECT_GT(Global::next_arrow->alpha, 0);
  EXPECT_LT(Global::next_arrow->alpha, 1);

  game->wait(400);  // 2.45 s
  EXPECT_FALSE(Global::btn_result->visible);
  game->wait(100);  // 2.55 s
  EXPECT_TRUE(Global::btn_result->visible);
  EXPECT_FLOAT_EQ(Global::next_arrow->alpha, 1);
  EXPECT_EQ(Global::btn_result->i_position, 1);
  EXPECT_TRUE(game->fakes().second->banner);
  maybeShot("success_end");

  c.remove_Open();
  EXPECT_EQ(calls().back(), "banner:hide");
  for (auto& o : {Global::next_back, Global::next_door, Global::next_arrow}) EXPECT_FALSE(onRoot(o));
  EXPECT_FALSE(onRoot(Global::btn_result));
  EXPECT_EQ(Global::btn_result->i_position, 0);
}

TEST_F(SequencesTest, RemovingTheSuccessSequenceMidwayStopsItsChain) {
  auto& c = *Global::_common;
  c.Open();
  game->wait(1000);  // during the door's slide
  c.remove_Open();
  EXPECT_EQ(calls(), (std::vector<std::string>{"banner:show", "banner:hide"}));
  EXPECT_EQ(Global::btn_result->i_position, 0);
  // Read after the removal and compared later with itself, so the test need not know how far the
  // slide had come at 1000 ms.
  const float doorY = Global::next_door->y;
  // Takes the clock to 4000 ms after Open, well beyond the 2500 ms step, so any surviving part of
  // the chain would have shown itself.
  game->wait(3000);
  EXPECT_FLOAT_EQ(Global::next_door->y, doorY);  // the slide was killed
  EXPECT_FLOAT_EQ(Global::next_arrow->alpha, 0);  // the arrow never fades in
  EXPECT_FALSE(Global::btn_result->visible);
  for (auto& o : {Global::next_back, Global::next_door, Global::next_arrow}) EXPECT_FALSE(onRoot(o));
  EXPECT_FALSE(onRoot(Global::btn_result));
  // Counts the tweens of the whole engine, so this also requires that nothing else is being
  // animated at this point.
  EXPECT_EQ(eng::engine().runningTweens(), 0u);

  // Run again: everything starts from the beginning.
  c.Open();
  // The door was left part way up by the removal, so Open itself has to put it back at its
  // starting height.
  EXPECT_FLOAT_EQ(Global::next_door->y, 38);
  EXPECT_FLOAT_EQ(Global::next_arrow->alpha, 0);
  game->wait(2600);
  EXPECT_TRUE(Global::btn_result->visible);
  EXPECT_FLOAT_EQ(Global::next_door->y, -250);
}

TEST_F(SequencesTest, FailureSequenceRunsItsStepsAndShowsTheReplayButtonAt2200ms) {
  auto& c = *Global::_common;
  ASSERT_TRUE(c.tornado);
  // More than one frame is needed for the later check that the current frame has moved on from 0.
  EXPECT_GT(c.tornado->numFrames(), 1u);
  // At 7 frames a second a frame lasts about 143 ms, so the first 650 ms wait spans four frame
  // changes.
  EXPECT_FLOAT_EQ(c.tornado->fps(), 7);

  c.Die();
  EXPECT_EQ(calls(), std::vector<std::string>{"banner:show"});
  EXPECT_TRUE(game->sounds().played("sound_ha"));
  EXPECT_EQ(Global::btn_result2->i_position, 1);
  // The objects have different pointer types, and a braced list in a range-for needs a single one,
  // hence the conversion of each to the base pointer.
  for (eng::DisplayObjectPtr o : {eng::DisplayObjectPtr(Global::_quad), eng::DisplayObjectPtr(Global::char_devil),
                                  eng::DisplayObjectPtr(c.tornado), eng::DisplayObjectPtr(Global::text_die),
                                  eng::DisplayObjectPtr(Global::btn_result2)})
    ASSERT_TRUE(onRoot(o));
  EXPECT_LT(depth(Global::_quad), depth(Global::char_devil));
  EXPECT_LT(depth(Global::char_devil), depth(c.tornado));
  EXPECT_LT(depth(c.tornado), depth(Global::text_die));
  EXPECT_LT(depth(Global::text_die), depth(Global::btn_result2));
  EXPECT_FLOAT_EQ(Global::_quad->alpha, 0.8f);
  EXPECT_TRUE(Global::char_devil->visible);
  EXPECT_FLOAT_EQ(Global::char_devil->x, -320);
  EXPECT_FLOAT_EQ(Global::char_devil->y, 80);
  EXPECT_FLOAT_EQ(c.tornado->x, 300);
  EXPECT_FLOAT_EQ(c.tornado->y, 490);
  EXPECT_FLOAT_EQ(c.tornado->scaleX, 3);
  // Being on the stage is not enough to animate: the clip must also be registered with the engine
  // and playing. Removal has to undo all three.
  EXPECT_TRUE(eng::engine().hasClip(c.tornado.get()));
  EXPECT_TRUE(c.tornado->isPlaying());
  EXPECT_FALSE(Global::text_die->visible);
  EXPECT_FALSE(Global::btn_result2->visible);

  game->wait(650);
  EXPECT_FALSE(Global::text_die->visible);
  EXPECT_GT(c.tornado->currentFrame(), 0u);  // spinning on the frame clock
  game->wait(100);  // 0.75 s: the host is in, the caption shows, the whirlwind shrinks
  EXPECT_FLOAT_EQ(Global::char_devil->x, 0);
  EXPECT_TRUE(Global::text_die->visible);
  EXPECT_LT(c.tornado->scaleX, 3);

  game->wait(1400);  // 2.15 s
  // Hidden at 2150 ms and visible at 2250 ms, which brackets the 2200 ms step.
  EXPECT_FALSE(Global::btn_result2->visible);
  game->wait(100);  // 2.25 s
  EXPECT_TRUE(Global::btn_result2->visible);
  EXPECT_FLOAT_EQ(c.tornado->x, 250);
  EXPECT_FLOAT_EQ(c.tornado->y, 100);
  EXPECT_FLOAT_EQ(c.tornado->scaleX, 0.5f);
  EXPECT_FLOAT_EQ(c.tornado->scaleY, 0.5f);
  maybeShot("failure_end");

  c.remove_Die();
  EXPECT_EQ(calls().back(), "banner:hide");
  EXPECT_FALSE(game->fakes().second->banner);
  EXPECT_EQ(Global::btn_result2->i_position, 0);
  for (eng::DisplayObjectPtr o : {eng::DisplayObjectPtr(Global::_quad), eng::DisplayObjectPtr(Global::char_devil),
                                  eng::DisplayObjectPtr(c.tornado), eng::DisplayObjectPtr(Global::text_die),
                                  eng::DisplayObjectPtr(Global::btn_result2)})
    EXPECT_FALSE(onRoot(o));
  EXPECT_FALSE(Global::char_devil->visible);
  EXPECT_FALSE(eng::engine().hasClip(c.tornado.get()));
  EXPECT_FALSE(c.tornado->isPlaying());
  // Removal rewinds the clip as well as stopping it, so the next failure begins on the first
  // frame.
  EXPECT_EQ(c.tornado->currentFrame(), 0u);
}

TEST_F(SequencesTest, ASecondFailureStartsTheWhirlwindAfresh) {
  auto& c = *Global::_common;
  c.Die();
  game->wait(1200);  // midway through the shrink
  c.remove_Die();
  // 1200 + 2000 ms is past the 2200 ms at which the button would have appeared had the chain lived
  // on.
  game->wait(2000);
  EXPECT_FALSE(Global::btn_result2->visible);  // the killed chain never shows the button
  EXPECT_FALSE(onRoot(Global::btn_result2));

  c.Die();
  // The first run was cut off while position and scale were changing, so these starting values
  // show that Die sets them again and does not carry on from where the clip stopped.
  EXPECT_FLOAT_EQ(c.tornado->x, 300);
  EXPECT_FLOAT_EQ(c.tornado->y, 490);
  EXPECT_FLOAT_EQ(c.tornado->scaleX, 3);
  EXPECT_FLOAT_EQ(c.tornado->scaleY, 3);
  EXPECT_EQ(c.tornado->currentFrame(), 0u);
  EXPECT_FLOAT_EQ(Global::char_devil->x, -320);
  EXPECT_FALSE(Global::text_die->visible);
  game->wait(2300);
  EXPECT_TRUE(Global::btn_result2->visible);
  EXPECT_FLOAT_EQ(c.tornado->scaleX, 0.5f);
}

TEST_F(SequencesTest, RemovalsAreSafeWhenNothingIsUp) {
  auto& c = *Global::_common;
  // An unchanged child count shows that a removal with nothing up takes no unrelated object off
  // the root.
  const size_t before = Global::root().numChildren();
  c.remove_Open();
  c.remove_Die();
  EXPECT_EQ(Global::root().numChildren(), before);
  EXPECT_EQ(Global::btn_result->i_position, 0);
  EXPECT_EQ(Global::btn_result2->i_position, 0);
}

// The banner (300 x 250 at the middle of the right edge) is up during both sequences and takes
// every touch on it. What the player must touch or read beside it ends left of it; the full-stage
// backdrop and the rising door lie under it by design. A picture of each sequence's end, with the
// banner stand-in drawn, shows the button or arrow whole beside the banner.
TEST_F(SequencesTest, NeitherResultButtonNorTheArrowMeetsTheBanner) {
  // Works out to x 500 to 800 and y 115 to 365 in stage coordinates.
  const eng::Rect banner{800 - 300, (480 - 250) / 2.0f, 300, 250};
  struct Case {
    const char* name;
    bool success;
    // The objects that must stay clear of the banner in this case.
    std::vector<eng::DisplayObjectPtr> clear;
  };
  const Case cases[] = {
      {"success", true, {Global::btn_result, Global::next_arrow}},
      {"failure", false, {Global::btn_result2}},
  };
  auto& c = *Global::_common;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.success ? c.Open() : c.Die();
    // One wait serves both cases, since 2600 ms is past the success button's 2500 ms and the
    // failure button's 2200 ms.
    game->wait(2600);
    ASSERT_TRUE(game->fakes().second->banner);
    for (const auto& o : k.clear) {
      ASSERT_TRUE(shown(o));
      // Measured in the stage's coordinates, the same space as the banner rectangle; bounds in a
      // parent's space could not be compared with it.
      eng::Rect r = o->getBounds(&game->stage());
      EXPECT_TRUE(banner.intersect(r).empty())
          << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height << " meets the banner";
    }
    eng::PixelBuffer px = game->backend().renderPixels(game->stage());
    // The pixel lookup below uses 800 as its row length, so another width would make it read the
    // wrong pixels.
    ASSERT_EQ(px.width, 800);
    auto rgb = [&](int x, int y) {
      // Four bytes per pixel, row after row: (650, 260) starts at byte (260 * 800 + 650) * 4 =
      // 834600. The alpha byte is left out of the result.
      const uint8_t* p = &px.rgba[(static_cast<size_t>(y) * 800 + x) * 4];
      return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    // The point lies inside the banner, 20 pixels below its centre at (650, 240).
    EXPECT_EQ(rgb(650, 260), 0xf3eee4u) << "the banner stand-in is drawn in the picture";
    maybeShot(std::string(k.name) + "_beside_banner");
    // Takes down the sequence that was started, so the next case begins with its objects and the
    // banner gone.
    k.success ? c.remove_Open() : c.remove_Die();
  }
}

struct EffectCase {
  bool effect;
  bool expectSound;
};

// Inherits the set-up as well, so each parameter gets its own fresh game and an empty sound log.
class SequenceSoundsTest : public SequencesTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SequenceSoundsTest, EffectsSwitchDecidesTheSequenceSounds) {
  // Set before either sequence starts, as both sounds are triggered while the sequences run.
  Global::so->setEffect(GetParam().effect);
  Global::_common->Open();
  game->wait(2600);
  Global::_common->remove_Open();
  Global::_common->Die();
  game->wait(2300);
  // Asked only after both sequences have run, since the log still knows of a sound from the
  // earlier one.
  EXPECT_EQ(game->sounds().played("sound_door"), GetParam().expectSound);
  EXPECT_EQ(game->sounds().played("sound_ha"), GetParam().expectSound);
  // The sequences run the same either way.
  EXPECT_TRUE(Global::btn_result2->visible);
  Global::_common->remove_Die();
}

// Covers both positions of the switch: on, both sounds are expected; off, neither is.
INSTANTIATE_TEST_SUITE_P(Effects, SequenceSoundsTest,
                         ::testing::Values(EffectCase{true, true}, EffectCase{false, false}));

}  // namespace
