// Timers, tweens and the frame clock on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "core/engine.h"

using namespace eng;

namespace {
// Checks timeouts, intervals, tweens, movie clips and step hooks by moving the engine's clock by
// hand. Each test registers work, calls advance with milliseconds (or frames, in steps of a
// sixtieth of a second), then reads the state that the callbacks or animated objects were left in.
// The engine is shared by all the tests, so the fixture resets it before and after each one to
// keep leftover timers and tweens out of the next. Callbacks capture test locals by reference,
// which is another reason to clear them at the end.
struct Fresh : ::testing::Test {
  void SetUp() override { engine().reset(); }
  void TearDown() override { engine().reset(); }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) engine().advance(1000.0 / 60.0);
  }
};
TexturePtr tex() {
  auto px = std::make_shared<PixelBuffer>();
  px->width = px->height = 1;
  px->rgba.assign(4, 255);
  return Texture::fromPixels(px);
}
}  // namespace

TEST_F(Fresh, TimeoutsFireOnceInTimeOrderAndClearingIsSafeAlways) {
  std::vector<int> fired;
  TimerId late = setTimeout([&] { fired.push_back(250); }, 250);
  setTimeout([&] { fired.push_back(100); }, 100);
  TimerId cleared = setTimeout([&] { fired.push_back(-1); }, 50);
  clearTimeout(cleared);
  clearTimeout(cleared);  // twice: nothing
  clearTimeout(0);
  // One millisecond short of the 100 timer but well past the cleared one at 50, so an empty list
  // proves both points.
  engine().advance(99);
  EXPECT_TRUE(fired.empty());
  // The clock goes from 99 to 1099, making both timers due in one step. The 250 timer was
  // registered first, so the expected order can't come from registration order.
  engine().advance(1000);  // one long step still fires in time order
  EXPECT_EQ(fired, (std::vector<int>{100, 250}));
  clearTimeout(late);  // already fired: nothing
  engine().advance(1000);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Fresh, IntervalsRepeatUntilClearedAndTimersMadeInACallbackWaitForTheNextStep) {
  int ticks = 0;
  bool nested = false;
  TimerId id = setInterval([&] {
    ++ticks;
    setTimeout([&] { nested = true; }, 0);
  }, 100);
  engine().advance(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(nested);  // made during this step
  engine().advance(1);
  EXPECT_TRUE(nested);
  // From 101 to 451 the clock passes 200, 300 and 400, so this single step must deliver three
  // ticks, taking the count from 1 to 4.
  engine().advance(350);
  EXPECT_EQ(ticks, 4);
  clearInterval(id);
  engine().advance(1000);
  EXPECT_EQ(ticks, 4);
}

TEST_F(Fresh, TweensEaseToTheirEndCallBackOnceAndKillingIsSafe) {
  auto q = Quad::make(1, 1);
  int done = 0;
  auto t = engine().tween(q, 1.0, {.x = 100.0f}, [&] { ++done; });
  // Thirty frames are 0.5 s of a 1 s tween: 1 - 0.5 * 0.5 = 0.75, so x is near 75.
  frames(30);
  EXPECT_GT(q->x, 50.0f);  // quadratic ease-out is past halfway at half time
  EXPECT_LT(q->x, 100.0f);
  // Frame 61 in total, one more than 1 s needs, so rounding in 1000 / 60 can't leave the tween
  // just short of its end.
  frames(31);
  EXPECT_FLOAT_EQ(q->x, 100.0f);
  EXPECT_EQ(done, 1);
  engine().kill(t);  // ended: nothing
  engine().kill(nullptr);
  auto lin = engine().tween(q, 1.0, {.alpha = 0.0f}, [&] { ++done; }, Ease::Linear);
  frames(30);
  EXPECT_NEAR(q->alpha, 0.5f, 0.02f);
  engine().kill(lin);
  // Long enough to finish the tween had it survived; done staying at 1 also shows that killing
  // doesn't run the callback.
  frames(60);
  EXPECT_NEAR(q->alpha, 0.5f, 0.02f);  // stopped where it was
  EXPECT_EQ(done, 1);
}

TEST_F(Fresh, TheTweensMovingAnObjectAreCountedUntilTheyEndOrAreKilledAndTwoOnOnePropertyCollide) {
  auto q = Quad::make(1, 1), other = Quad::make(1, 1);
  auto a = engine().tween(q, 1.0, {.x = 10.0f});
  auto b = engine().tween(q, 2.0, {.y = 10.0f});
  // Same property on a different object: it must not count towards q or collide with its tweens.
  engine().tween(other, 1.0, {.x = 10.0f});
  EXPECT_EQ(engine().runningTweensOf(q.get()), 2u);
  EXPECT_FALSE(engine().tweensCollide(q.get()));  // x and y: no fight
  auto c = engine().tween(q, 1.0, {.x = 20.0f});
  EXPECT_TRUE(engine().tweensCollide(q.get()));
  engine().kill(c);
  EXPECT_FALSE(engine().tweensCollide(q.get()));
  engine().kill(b);
  EXPECT_EQ(engine().runningTweensOf(q.get()), 1u);
  frames(61);
  EXPECT_EQ(engine().runningTweensOf(q.get()), 0u);
  EXPECT_EQ(engine().runningTweensOf(other.get()), 0u);
  EXPECT_EQ(engine().runningTweensOf(nullptr), 0u);
}

TEST_F(Fresh, ClipsAdvanceOnlyOnTheFrameClockLoopAndReturnToFrameOneWhenStopped) {
  auto clip = MovieClip::make({tex(), tex(), tex()}, 7);
  engine().advance(1000);
  EXPECT_EQ(clip->currentFrame(), 0u);  // not on the clock
  engine().addClip(clip);
  // At 7 frames a second a picture lasts about 142.86 ms; the extra millisecond steps clear of the
  // boundary.
  engine().advance(1000.0 / 7 + 1);
  EXPECT_EQ(clip->currentFrame(), 1u);
  engine().advance(2000.0 / 7);
  EXPECT_EQ(clip->currentFrame(), 0u);  // looped
  // Moves on to frame 1 first, so the 0 after stop comes from stopping and not from the loop.
  engine().advance(1000.0 / 7 + 1);
  clip->stop();
  EXPECT_EQ(clip->currentFrame(), 0u);
}

// What a main loop asks before it sleeps: is anything moving, and when is the next timer due.
TEST_F(Fresh, AStillClockSaysSoAndWhenItsNextTimerIsDue) {
  EXPECT_FALSE(engine().animating());
  EXPECT_TRUE(std::isinf(engine().msUntilNextTimer()));
  TimerId t = setTimeout([] {}, 250);
  setInterval([] {}, 400);
  EXPECT_FALSE(engine().animating()) << "a timer alone is not movement";
  EXPECT_DOUBLE_EQ(engine().msUntilNextTimer(), 250);
  engine().advance(100);
  EXPECT_DOUBLE_EQ(engine().msUntilNextTimer(), 150);
  clearTimeout(t);
  // The clock is at 100, so the interval due at 400 has 300 left.
  EXPECT_DOUBLE_EQ(engine().msUntilNextTimer(), 300);

  auto q = Quad::make(1, 1);
  auto tw = engine().tween(q, 0.2, {.x = 10.0f});
  EXPECT_TRUE(engine().animating()) << "a tween";
  // Twenty frames are about 333 ms, past the tween's 200. The interval is still running, yet
  // doesn't count as movement.
  frames(20);
  EXPECT_FALSE(engine().animating()) << "the tween ended";

  auto clip = MovieClip::make({tex(), tex()}, 10);
  engine().addClip(clip);
  EXPECT_TRUE(engine().animating()) << "a playing clip";
  clip->stop();
  EXPECT_FALSE(engine().animating()) << "a stopped clip on the clock does not move";

  uint64_t hook = engine().addStepHook([] {});
  EXPECT_TRUE(engine().animating()) << "step work";
  engine().removeStepHook(hook);
  EXPECT_FALSE(engine().animating());
}
