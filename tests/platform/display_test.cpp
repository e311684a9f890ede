// The display list's behaviours the screens and rooms rely on: drawing order, hit testing,
// bubbling with snapshots, one registration per handler, buttons, bounds of quarter turns.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/display.h"
#include "core/scroll.h"
#include "core/stage.h"

using namespace eng;

namespace {
TexturePtr solid(int w, int h) {
  auto px = std::make_shared<PixelBuffer>();
  px->width = w, px->height = h;
  px->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return Texture::fromPixels(px);
}

struct Recorder {
  std::vector<std::string> log;
  void onTouch(TouchEvent& e) { log.push_back("touch:" + std::to_string(static_cast<int>(e.phase))); }
  void onTrigger(Event&) { log.push_back("trigger"); }
};
}  // namespace

TEST(DrawingOrder, AddingAShownChildMovesItToTheTopAndRemovingAStrangerDoesNothing) {
  auto root = std::make_shared<Container>();
  auto a = Quad::make(10, 10), b = Quad::make(10, 10), stranger = Quad::make(1, 1);
  root->addChild(a);
  root->addChild(b);
  root->addChild(a);  // again: to the top
  ASSERT_EQ(root->numChildren(), 2u);
  EXPECT_EQ(root->childAt(1), a);
  root->removeChild(stranger);  // not a child: nothing happens
  EXPECT_EQ(root->numChildren(), 2u);
  auto other = std::make_shared<Container>();
  other->addChild(b);  // moving to another parent leaves the first
  EXPECT_EQ(root->numChildren(), 1u);
  EXPECT_EQ(b->parent(), other.get());
}

TEST(HitTest, TopmostShownTouchableObjectIsTheTarget) {
  struct Case {
    const char* name;
    bool topVisible, topTouchable;
    float topAlpha;
    bool expectTop;
  };
  const Case cases[] = {
      {"shown", true, true, 1.0f, true},
      {"opacity zero still takes touches", true, true, 0.0f, true},
      {"hidden is never a target", false, true, 1.0f, false},
      {"untouchable is never a target", true, false, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(800, 480);
    auto under = Quad::make(100, 100), top = Quad::make(100, 100);
    stage.addChild(under);
    stage.addChild(top);
    top->visible = c.topVisible;
    top->touchable = c.topTouchable;
    top->alpha = c.topAlpha;
    DisplayObject* hit = stage.hitTest({50, 50});
    EXPECT_EQ(hit, c.expectTop ? top.get() : under.get());
  }
}

TEST(HitTest, ButtonLabelAndPictureTargetTheButtonAndEmptyStageTargetsTheStage) {
  Stage stage(800, 480);
  auto btn = Button::make(solid(100, 40), "라벨");
  btn->x = 10, btn->y = 10;
  stage.addChild(btn);
  EXPECT_EQ(stage.hitTest({60, 30}), btn.get());
  EXPECT_EQ(stage.hitTest({500, 300}), &stage);
  // A full-stage layer over the button takes the touch while it is on the display list, and
  // never once it is off it, though it still covers the place.
  auto layer = Quad::make(800, 480);
  stage.addChild(layer);
  EXPECT_EQ(stage.hitTest({60, 30}), layer.get());
  stage.removeChild(layer);
  EXPECT_EQ(stage.hitTest({60, 30}), btn.get());
  EXPECT_EQ(stage.hitTest({500, 300}), &stage);
  auto loose = std::make_shared<Container>();  // a branch that is not on the stage
  loose->addChild(layer);
  EXPECT_EQ(stage.hitTest({60, 30}), btn.get());
}

TEST(Touch, TargetIsFixedAtBeginAndTriggerFiresOnlyWhenReleasedInsideAnEnabledButton) {
  struct Case {
    const char* name;
    bool enabled;
    Point upAt;
    bool triggers;
  };
  const Case cases[] = {
      {"released inside", true, {50, 20}, true},
      {"released outside", true, {400, 400}, false},
      {"disabled still hears the touch but does not trigger", false, {50, 20}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(800, 480);
    auto btn = Button::make(solid(100, 40));
    btn->enabled = c.enabled;
    stage.addChild(btn);
    Recorder rec;
    DisplayObject* endTarget = nullptr;
    stage.on<&Recorder::onTouch>(EventType::Touch, &rec);
    stage.on<&Recorder::onTrigger>(EventType::Triggered, &rec);
    stage.addEventListener(EventType::Touch, {&endTarget, nullptr}, [&](Event& e) {
      if (static_cast<TouchEvent&>(e).phase == TouchPhase::Ended) endTarget = e.target;
    });
    stage.touchDown(50, 20);
    stage.touchMove(300, 300);
    stage.touchUp(c.upAt.x, c.upAt.y);
    EXPECT_EQ(endTarget, btn.get());  // wherever the finger went
    bool triggered = std::count(rec.log.begin(), rec.log.end(), "trigger") == 1;
    EXPECT_EQ(triggered, c.triggers);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "touch:0"), 1);
  }
}

TEST(Touch, OneFingerAtATime) {
  Stage stage(800, 480);
  Recorder rec;
  stage.on<&Recorder::onTouch>(EventType::Touch, &rec);
  stage.touchDown(10, 10, 1);
  stage.touchDown(20, 20, 2);  // second finger ignored
  stage.touchUp(20, 20, 2);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"touch:0"}));
  stage.touchUp(10, 10, 1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"touch:0", "touch:2"}));
}

// A cancelled touch tells its target once, in a phase of its own and at the finger's last point,
// never triggers the button it began on, and reports nothing more until the finger lifts; the
// next touch works as usual.
TEST(Touch, ACancelledTouchReachesItsTargetAsACancelAndThenReportsNothingMore) {
  Stage stage(800, 480);
  auto btn = Button::make(solid(100, 40));
  btn->x = 20, btn->y = 20;
  stage.addChild(btn);
  Recorder rec;
  std::vector<Point> cancelAt;
  DisplayObject* cancelTarget = nullptr;
  btn->on<&Recorder::onTrigger>(EventType::Triggered, &rec);
  stage.on<&Recorder::onTouch>(EventType::Touch, &rec);
  stage.addEventListener(EventType::Touch, {&cancelAt, nullptr}, [&](Event& e) {
    auto& t = static_cast<TouchEvent&>(e);
    if (t.phase == TouchPhase::Cancelled) cancelAt.push_back(t.global), cancelTarget = e.target;
  });
  stage.cancelTouch();  // nothing under way: nothing to tell
  EXPECT_TRUE(rec.log.empty());

  stage.touchDown(30, 30);
  stage.touchMove(60, 35);
  stage.cancelTouch();
  stage.cancelTouch();  // already cancelled
  stage.touchMove(70, 40);
  stage.touchUp(70, 40);  // inside the button: still no trigger
  EXPECT_EQ(rec.log, (std::vector<std::string>{"touch:0", "touch:1", "touch:3"}));
  ASSERT_EQ(cancelAt.size(), 1u);
  EXPECT_EQ(cancelTarget, btn.get());
  EXPECT_FLOAT_EQ(cancelAt[0].x, 60);
  EXPECT_FLOAT_EQ(cancelAt[0].y, 35);

  stage.touchDown(40, 40);
  stage.touchUp(40, 40);
  EXPECT_EQ(rec.log.size(), 6u);
  EXPECT_EQ(rec.log.back(), "touch:2");
  EXPECT_EQ(rec.log[4], "trigger") << "the next touch triggers as usual";
}

// A touch held while the screen under it is torn down: the containers above the target die
// while the stage still holds the target. The target must not point at its dead parents, and
// the rest of the touch must end quietly (no trigger, nothing bubbling to the stage).
TEST(Touch, ATargetWhoseContainersDiedEndsItsTouchHarmlessly) {
  struct Case {
    const char* name;
    std::function<ContainerPtr()> makeHolder;  // the container right above the target
    std::function<DisplayObjectPtr()> makeTarget;
  };
  const Case cases[] = {
      {"quad in a container", [] { return std::make_shared<Container>(); }, [] { return Quad::make(100, 100); }},
      {"button in a container", [] { return std::make_shared<Container>(); },
       [] { return Button::make(solid(100, 100), "ok"); }},
      {"picture in a scroll container", [] { return std::make_shared<ScrollContainer>(300, 300); },
       [] { return Image::make(solid(100, 100)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(800, 480);
    Recorder onStage, onTarget;
    stage.on<&Recorder::onTouch>(EventType::Touch, &onStage);
    stage.on<&Recorder::onTrigger>(EventType::Triggered, &onStage);
    auto screen = std::make_shared<Container>();
    auto holder = c.makeHolder();
    std::weak_ptr<Container> weakScreen = screen, weakHolder = holder;
    DisplayObject* target = nullptr;
    {
      auto t = c.makeTarget();
      target = t.get();
      t->on<&Recorder::onTouch>(EventType::Touch, &onTarget);
      holder->addChild(t);
    }
    screen->addChild(holder);
    stage.addChild(screen);
    stage.touchDown(50, 50);
    ASSERT_EQ(onTarget.log.size(), 1u);
    onStage.log.clear();

    // The screen leaves: only the stage's hold on the touch target remains.
    stage.removeChild(screen);
    holder.reset();
    screen.reset();
    ASSERT_TRUE(weakScreen.expired());
    ASSERT_TRUE(weakHolder.expired());
    EXPECT_EQ(target->parent(), nullptr);
    EXPECT_EQ(target->stage(), nullptr);
    EXPECT_FALSE(target->onStage());

    stage.touchMove(60, 60);
    stage.touchUp(50, 50);
    EXPECT_TRUE(onStage.log.empty()) << "the stage heard " << onStage.log.front();
    EXPECT_FALSE(stage.touchInProgress());
    stage.touchDown(10, 10);  // the next touch works as usual
    EXPECT_EQ(onStage.log.size(), 1u);
  }
}

TEST(DisplayList, ChildrenOfADeadContainerHaveNoParent) {
  auto kept = Quad::make(1, 1);
  auto inner = std::make_shared<Container>();
  {
    auto outer = std::make_shared<Container>();
    outer->addChild(inner);
    outer->addChild(kept);
    inner->addChild(Quad::make(2, 2));
    EXPECT_EQ(kept->parent(), outer.get());
  }
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(inner->parent(), nullptr);
  EXPECT_EQ(inner->childAt(0)->parent(), inner.get()) << "a living parent keeps its children";
  auto other = std::make_shared<Container>();
  other->addChild(kept);  // a child whose parent died can be shown again
  EXPECT_EQ(kept->parent(), other.get());
  EXPECT_EQ(other->numChildren(), 1u);
}

TEST(Events, RegisteringTwiceLeavesOneAndListenersAddedDuringDispatchWaitForTheNextEvent) {
  Stage stage(800, 480);
  auto child = Quad::make(100, 100);
  stage.addChild(child);
  Recorder rec, late;
  stage.on<&Recorder::onTouch>(EventType::Touch, &rec);
  stage.on<&Recorder::onTouch>(EventType::Touch, &rec);  // same handler again
  bool added = false;
  stage.addEventListener(EventType::Touch, {&added, nullptr}, [&](Event&) {
    if (!added) {
      added = true;
      stage.on<&Recorder::onTouch>(EventType::Touch, &late);
    }
  });
  stage.touchDown(50, 50);
  EXPECT_EQ(rec.log.size(), 1u);
  EXPECT_TRUE(late.log.empty());
  stage.touchUp(50, 50);
  EXPECT_EQ(late.log.size(), 1u);
}

TEST(Events, BubblingReachesTheStageAndTheChainSurvivesAHandlerThatDropsTheTarget) {
  auto stage = std::make_shared<Stage>(800, 480);
  auto layer = std::make_shared<Container>();
  auto piece = Quad::make(100, 100);
  stage->addChild(layer);
  layer->addChild(piece);
  std::vector<std::string> order;
  std::weak_ptr<Quad> weakPiece = piece;
  layer->addEventListener(EventType::Touch, {&order, nullptr}, [&](Event& e) {
    order.push_back("layer");
    layer->removeChild(e.target);  // the room drops its piece mid-dispatch
  });
  stage->addEventListener(EventType::Touch, {&order, &order}, [&](Event& e) {
    order.push_back("stage");
    EXPECT_EQ(e.target, weakPiece.lock().get());
  });
  piece.reset();  // only the display list held it
  stage->touchDown(50, 50);
  EXPECT_EQ(order, (std::vector<std::string>{"layer", "stage"}));
}

TEST(Events, AHandlerRemovedDuringDispatchIsNotCalledAnyMore) {
  Stage stage(800, 480);
  Recorder second;
  stage.addEventListener(EventType::Touch, {&second, &stage}, [&](Event&) {
    stage.off<&Recorder::onTouch>(EventType::Touch, &second);
  });
  stage.on<&Recorder::onTouch>(EventType::Touch, &second);
  stage.touchDown(1, 1);
  EXPECT_TRUE(second.log.empty());
}

TEST(Bounds, StayExactForQuarterTurnsAndFollowPivotAndScale) {
  struct Case {
    const char* name;
    float rotation, scaleX, scaleY, pivotX, pivotY;
    Rect expect;
  };
  const float q = std::numbers::pi_v<float> / 2;
  const Case cases[] = {
      {"plain", 0, 1, 1, 0, 0, {100, 50, 40, 20}},
      {"quarter turn", q, 1, 1, 0, 0, {80, 50, 20, 40}},
      {"half turn", 2 * q, 1, 1, 0, 0, {60, 30, 40, 20}},
      {"scaled", 0, 2, 0.5f, 0, 0, {100, 50, 80, 10}},
      {"pivot at centre", 0, 1, 1, 20, 10, {80, 40, 40, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = Image::make(solid(40, 20));
    img->x = 100, img->y = 50;
    img->rotation = c.rotation;
    img->scaleX = c.scaleX, img->scaleY = c.scaleY;
    img->pivotX = c.pivotX, img->pivotY = c.pivotY;
    Rect b = img->getBounds(nullptr);
    EXPECT_FLOAT_EQ(b.x, c.expect.x);
    EXPECT_FLOAT_EQ(b.y, c.expect.y);
    EXPECT_FLOAT_EQ(b.width, c.expect.width);
    EXPECT_FLOAT_EQ(b.height, c.expect.height);
  }
}

TEST(Image, ChangingTheTextureShowsItInPlace) {
  auto img = Image::make(solid(40, 20));
  img->x = 7, img->y = 9;
  img->setTexture(solid(80, 30));
  EXPECT_FLOAT_EQ(img->width(), 80);
  EXPECT_FLOAT_EQ(img->x, 7);
  auto btn = Button::make(solid(10, 10));
  btn->setUpState(solid(60, 20));
  EXPECT_FLOAT_EQ(btn->width(), 60);
  // A disabled-state picture changes the look, never the box that takes the touches.
  btn->setDisabledState(solid(80, 30));
  btn->enabled = false;
  EXPECT_FLOAT_EQ(btn->width(), 60);
  EXPECT_FLOAT_EQ(btn->height(), 20);
}
