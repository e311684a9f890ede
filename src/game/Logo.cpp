/*
 * Shows the boot screen while the asset queue loads, then makes the root state and fades over to
 * it. Its own pictures are decoded straight from files, because the registry is still empty at
 * that point. Progress arrives in load_event; at ratio 1 the game is made, and after a short wait
 * and a fade the state is switched and the boot pieces are released. The back-key listener set up
 * in the constructor stays in place afterwards.
 */
#include "Logo.h"

#include "Asset/AssetEmbeds.h"
#include "Game.h"
#include "Global.h"
#include "Popup/PopUp.h"
#include "core/failure.h"
#include "core/log.h"

namespace {
// Only the address matters: it identifies the listener in place of an object or method, so the
// value is not read.
const char kBackKeyHandler = 0;

std::shared_ptr<eng::Image> bootPicture(const std::string& name) {
  std::string err;
  auto px = eng::decodeImage(eng::contentPath("boot/" + name + ".png"), err);
  if (!px) {
    eng::contentFailure("boot picture " + name + ": " + err);
    // Where the failure handler returns, callers still get an image object and can position it
    // without a null check.
    return eng::Image::make(nullptr);
  }
  return eng::Image::make(eng::Texture::fromPixels(px));
}
}  // namespace

Logo::Logo() {
  Global::so->fillDefaults();
  // Installed once, here, and never removed: it handles the back key for the whole run, long
  // after the boot screen itself is gone, so it holds nothing of the boot screen.
  if (auto* app = eng::Application::current())
    app->stage().addEventListener(eng::EventType::KeyDown, {nullptr, &kBackKeyHandler},
                                  [](eng::Event& e) { keyPressed(static_cast<eng::KeyEvent&>(e)); });
}

Logo::~Logo() = default;

void Logo::keyPressed(eng::KeyEvent& e) { PopUp::keyPressed(e); }

void Logo::initialize() {
  _bland = bootPicture("img_bland");
  // Centres the picture on the 800-wide stage: one 400 wide would start at x 200. The bar below is
  // 700 wide, so its x of 50 centres it too.
  _bland->x = (800 - _bland->width()) / 2;
  _bland->y = 30;
  _rose1 = bootPicture("rose1");
  _rose1->x = 620, _rose1->y = 220;
  _rose2 = bootPicture("rose2");
  _rose2->x = 655, _rose2->y = 245;
  _rose3 = bootPicture("rose3");
  _rose3->x = 600, _rose3->y = 250;
  _loading = bootPicture("img_loading");
  _loading->x = (800 - _loading->width()) / 2;
  _loading->y = 320;
  progress = ProgressBar::make(700, 10);
  progress->x = 50;
  progress->y = 400;
  progress->setRatio(0);

  // Comes before the queue starts, so the bar is already on screen when the first progress report
  // arrives.
  init_logo();

  AssetEmbeds::enqueueAll(*Global::_asset);
  Global::_asset->loadQueue([this](double r) { load_event(r); });
}

void Logo::init_logo() {
  addChild(_bland);
  addChild(_loading);
  addChild(progress);
  // The decorations appear one after another. The ids are kept so that remove_logo can cancel
  // those still waiting.
  u_set1 = eng::setTimeout([this] { addChild(_rose1); }, 100);
  u_set2 = eng::setTimeout([this] { addChild(_rose2); }, 250);
  u_set3 = eng::setTimeout([this] { addChild(_rose3); }, 400);
}

// The timers go first: one firing after the pointers are reset would add a null picture. The null
// check in the loop lets this run twice.
void Logo::remove_logo() {
  eng::clearTimeout(u_set1);
  eng::clearTimeout(u_set2);
  eng::clearTimeout(u_set3);
  for (auto& o : {std::static_pointer_cast<eng::DisplayObject>(_bland), std::static_pointer_cast<eng::DisplayObject>(_loading),
                  std::static_pointer_cast<eng::DisplayObject>(progress), std::static_pointer_cast<eng::DisplayObject>(_rose1),
                  std::static_pointer_cast<eng::DisplayObject>(_rose2), std::static_pointer_cast<eng::DisplayObject>(_rose3)})
    if (o) removeChild(o);
  _bland.reset(), _loading.reset(), progress.reset(), _rose1.reset(), _rose2.reset(), _rose3.reset();
}

void Logo::load_event(double ratio) {
  if (progress) progress->setRatio(static_cast<float>(ratio));
  // The flag lets the hand-over start once, even if a ratio of 1 is reported again; a second pass
  // would replace the root state that the pending fade is about to install.
  if (ratio < 1 || gameMade_) return;
  gameMade_ = true;
  // Every registry member is part of the game: one that did not load stops it (the backend's
  // failure handler decides how).
  if (!Global::_asset->errors().empty()) eng::contentFailure(Global::_asset->errors().front());
  // Made only after loading, since the game's pieces take their textures from the registry.
  Global::_game = std::make_shared<Game>();
  eng::setTimeout(
      [this] {
        fade_ = randomTransition(this, Global::_game.get(), [this] {
          auto self = std::static_pointer_cast<Logo>(shared_from_this());  // keep alive through the hand-over
          if (auto* app = eng::Application::current()) app->setCurrentState(Global::_game);
          // Runs after the switch, so the boot pictures are held until the root state has taken
          // over.
          remove_logo();
        });
      },
      500);
}

// Only the outgoing state is animated; the second argument is unused. The tween receives a shared
// pointer to that state, and done runs when the fade ends.
eng::TweenHandle Logo::randomTransition(eng::State* from, eng::State*, std::function<void()> done) {
  return eng::engine().tween(from->shared_from_this(), 0.5, {.alpha = 0.0f}, std::move(done));
}
