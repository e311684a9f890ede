#include "Blink.h"

#include <utility>

#include "Global.h"
#include "text/TextContent.h"

void Blink::start(const eng::TexturePtr& picture, const char* line1, const char* line2,
                  std::function<void()> onFirstLines) {
  using G = Global;
  auto& root = G::root();
  G::_eye->setTexture(picture);
  G::_eye2->alpha = 1;
  G::_eye->alpha = 1;
  root.addChild(G::_eye2);
  root.addChild(G::_eye);

  // A tween starts moving on the step after the one that made it, so a phase can still have a
  // frame to go when the timeout of the next one fires: the next phase ends it at its own end
  // value first, so the eye always closes fully and never has two tweens at once.
  auto takeOver = [](eng::TweenHandle& before, float endAlpha) {
    if (!before || before->ended() || before->killed()) return;
    eng::engine().kill(before);
    Global::_eye->alpha = endAlpha;
  };
  u_set1 = eng::setTimeout([this] { tween1 = eng::engine().tween(Global::_eye, 0.5, {.alpha = 0.0f}); }, 1000);
  u_set2 = eng::setTimeout(
      [this, takeOver] {
        takeOver(tween1, 0.0f);
        tween2 = eng::engine().tween(Global::_eye, 0.5, {.alpha = 1.0f});
      },
      1500);
  u_set3 = eng::setTimeout(
      [this, takeOver] {
        takeOver(tween2, 1.0f);
        tween3 = eng::engine().tween(Global::_eye, 0.5, {.alpha = 0.0f});
      },
      2500);
  u_set4 = eng::setTimeout(
      [this, takeOver] {
        takeOver(tween3, 0.0f);
        Global::root().removeChild(Global::_eye);
        // The black layer stays on screen, transparent, until the screen is torn down.
        tween4 = eng::engine().tween(Global::_eye2, 0.5, {.alpha = 0.0f});
      },
      3000);
  u_set5 = eng::setTimeout(
      [line1, line2, onFirstLines = std::move(onFirstLines)] {
        auto& box = *Global::_textContent;
        box.set_text(1, Global::text(line1));
        box.set_text(2, Global::text(line2));
        box.set_textAnimation(2);
        onFirstLines();
      },
      3500);
}

void Blink::stop() {
  for (eng::TimerId* t : {&u_set1, &u_set2, &u_set3, &u_set4, &u_set5}) {
    eng::clearTimeout(*t);
    *t = 0;
  }
  for (eng::TweenHandle* t : {&tween1, &tween2, &tween3, &tween4}) {
    eng::engine().kill(*t);
    t->reset();
  }
}

void Blink::removeLayers() {
  using G = Global;
  auto& root = G::root();
  G::_eye2->alpha = 1;
  G::_eye->alpha = 1;
  root.removeChild(G::_eye2);
  root.removeChild(G::_eye);
}
