/*
 * Plays the two sequences that end a room, each as a chain of tweens in which the end of one step
 * starts the next. create_common has to run first, because Open and Die only reset and show
 * objects that already exist. Both sequences keep their running step in the shared tween1, so the
 * matching remove function can stop the chain at any point before taking the pictures off the
 * root.
 */
#include "Common.h"

#include "Game.h"
#include "Global.h"

namespace {
// Where each run starts: Die moves and shrinks the whirlwind and Open slides the door away, so
// both are put back here before they are shown again.
constexpr float kTornadoX = 300, kTornadoY = 490, kTornadoScale = 3;
constexpr float kDoorX = 15, kDoorY = 38;

std::unique_ptr<eng::TextureAtlas> buildAtlas(const std::string& picture, const std::string& frames) {
  // A missing frame list builds an empty atlas (logged by the atlas) rather than stopping the game.
  return std::make_unique<eng::TextureAtlas>(Global::tex(picture), Global::_asset->getXml(frames).value_or(""), frames);
}

void banner(int mode) {
  // Without a Global::_game the request is simply dropped.
  if (Global::_game) Global::_game->Show_Banner(mode);
}

// Leaves the handle empty, so stopping twice, or before anything has started, does nothing.
void stopTween(eng::TweenHandle& t) {
  if (t) eng::engine().kill(t);
  t.reset();
}
}  // namespace

eng::TextureAtlas& Common::getAtlas() {
  if (!atlas_) atlas_ = buildAtlas("img_tornado", "xml_tornado");
  return *atlas_;
}

eng::TextureAtlas& Common::getAtlas_open() {
  if (!atlasOpen_) atlasOpen_ = buildAtlas("img_open", "xml_open");
  return *atlasOpen_;
}

void Common::create_common() {
  using G = Global;
  tornado = eng::MovieClip::make(getAtlas().getTextures("tornado"), 7);
  tornado->x = kTornadoX, tornado->y = kTornadoY;
  tornado->stop();

  G::btn_result = CButton::make(G::tex("btn_next2"));
  G::btn_result->x = 100, G::btn_result->y = 390;
  // Both result buttons carry 0 while their sequence is off the screen and 1 from its start until
  // its removal.
  G::btn_result->i_position = 0;
  G::btn_result2 = CButton::make(G::tex("btn_replay2"));
  G::btn_result2->x = 112, G::btn_result2->y = 261;
  G::btn_result2->i_position = 0;

  auto& open = getAtlas_open();
  G::next_back = eng::Image::make(open.getTexture("next_back.png"));
  G::next_door = eng::Image::make(open.getTexture("next_door.png"));
  G::next_door->x = kDoorX, G::next_door->y = kDoorY;
  G::next_arrow = eng::Image::make(open.getTexture("next_arrow.png"));
  G::next_arrow->x = 150, G::next_arrow->y = 250;
}

void Common::Open() {
  using G = Global;
  auto& root = G::root();
  banner(1);
  G::btn_result->i_position = 1;

  // A fresh start whatever the previous run left behind.
  stopTween(tween1);
  stopTween(tween2);
  G::next_back->alpha = 0;
  // Children added later draw above earlier ones: backdrop, door, arrow, then the button.
  root.addChild(G::next_back);
  G::next_door->alpha = 0;
  G::next_door->x = kDoorX, G::next_door->y = kDoorY;
  root.addChild(G::next_door);
  G::next_arrow->alpha = 0;
  root.addChild(G::next_arrow);
  G::btn_result->visible = false;
  root.addChild(G::btn_result);

  // The backdrop and the door fade in side by side, hence two handles. Once the door is opaque,
  // tween1 is reused for the slide and then for the arrow, so it refers to the current step. The
  // times add up to 0.7 + 1.3 + 0.5 = 2.5 s before the button shows.
  tween1 = eng::engine().tween(G::next_back, 0.7, {.alpha = 1.0f});
  tween2 = eng::engine().tween(G::next_door, 0.7, {.alpha = 1.0f}, [this] {
    G::playEffect("sound_door");
    tween1 = eng::engine().tween(G::next_door, 1.3, {.y = -250.0f}, [this] {
      tween1 = eng::engine().tween(G::next_arrow, 0.5, {.alpha = 1.0f}, [] { G::btn_result->visible = true; });
    });
  });
}

void Common::remove_Open() {
  using G = Global;
  auto& root = G::root();
  banner(0);
  // Each later step is started by the end of the one before, so stopping both handles also keeps
  // the rest of the chain, and the button at its end, from appearing.
  stopTween(tween1);
  stopTween(tween2);
  root.removeChild(G::next_back);
  root.removeChild(G::next_door);
  root.removeChild(G::next_arrow);
  G::btn_result->i_position = 0;
  root.removeChild(G::btn_result);
}

void Common::Die() {
  using G = Global;
  auto& root = G::root();
  banner(1);
  G::playEffect("sound_ha");
  G::btn_result2->i_position = 1;

  stopTween(tween1);
  // The dark layer goes on first, so the room shows dimmed behind the host, the whirlwind and the
  // caption.
  root.addChild(G::_quad);
  G::char_devil->x = -320, G::char_devil->y = 80;
  G::char_devil->visible = true;
  root.addChild(G::char_devil);

  // The previous run may have left the whirlwind at (250, 100) and half size.
  tornado->x = kTornadoX, tornado->y = kTornadoY;
  tornado->setScale(kTornadoScale);
  tornado->stop();  // back at the first frame
  // The clip is registered with the engine for as long as the sequence is up; remove_Die has to
  // undo this as well as take it off the root.
  eng::engine().addClip(tornado);
  root.addChild(tornado);
  tornado->play();

  G::text_die->visible = false;
  root.addChild(G::text_die);
  G::btn_result2->visible = false;
  root.addChild(G::btn_result2);

  // The host needs 0.7 s to slide in from x = -320. Its end starts the whirlwind's 1.5 s flight,
  // which shrinks it from scale 3 to 0.5, and shows the caption at the same moment; the button
  // follows at 0.7 + 1.5 = 2.2 s.
  tween1 = eng::engine().tween(G::char_devil, 0.7, {.x = 0.0f}, [this] {
    tween1 = eng::engine().tween(tornado, 1.5, {.x = 250.0f, .y = 100.0f, .scaleX = 0.5f, .scaleY = 0.5f},
                                 [] { G::btn_result2->visible = true; });
    G::text_die->visible = true;
  });
}

void Common::remove_Die() {
  using G = Global;
  auto& root = G::root();
  banner(0);
  stopTween(tween1);
  root.removeChild(G::_quad);
  G::char_devil->visible = false;
  root.removeChild(G::char_devil);
  eng::engine().removeClip(tornado.get());
  root.removeChild(tornado);
  tornado->stop();
  root.removeChild(G::text_die);
  G::btn_result2->i_position = 0;
  root.removeChild(G::btn_result2);
}
