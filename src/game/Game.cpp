/*
 * Builds the objects the whole game shares and stores them in Global, then passes new touches to
 * the current room and switches the advertising banner. The constructor only subscribes to touches
 * on the stage; initialize does the building and needs the pictures loaded, since it fetches
 * textures by name from its first step. Its order matters where one object uses another, and the
 * screens come after the shared pieces they place.
 */
#include "Game.h"

#include "Common.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Intro.h"
#include "Intro_end.h"
#include "Load.h"
#include "Popup/Hint.h"
#include "Popup/PopUp.h"
#include "Popup/StageNotice.h"
#include "Popup/Talk.h"
#include "Title.h"
#include "ads/Ads_reward.h"
#include "credit.h"
#include "services/services.h"
#include "stage/Rooms.h"
#include "text/TextContent.h"

Game::Game() {
  // Without a current application there is no stage to listen to, and the object is built without
  // touch handling.
  if (auto* app = eng::Application::current()) app->stage().on<&Game::touch_Event>(eng::EventType::Touch, this);
}

Game::~Game() {
  // The stage was given this object's address, so the subscription has to end before the object
  // does.
  if (auto* app = eng::Application::current()) app->stage().off<&Game::touch_Event>(eng::EventType::Touch, this);
}

namespace {
// The field is 40 high and the callers place the lines at y = 10, 50 and 90, so each begins
// exactly where the one above ends.
eng::TextFieldPtr captionLine(float y) {
  auto t = eng::TextField::make(710, 40, "", Global::headerFont, 30, 0xFFFFFF, false);
  t->setHAlign(eng::HAlign::Left);
  t->setVAlign(eng::VAlign::Top);
  t->x = 10;
  t->y = y;
  return t;
}
}  // namespace

void Game::initialize() {
  using G = Global;
  // 1. The background, the root's first child: everything else draws above it.
  G::img_back = eng::Image::make(G::tex("img_back1"));
  addChild(G::img_back);

  // 2. Pieces the rooms, sequences, intro and ending place and add themselves.
  G::char_devil = eng::Image::make(G::tex("char_devil"));
  G::char_devil->visible = false;
  G::img_door = eng::Image::make(G::tex("img_door1"));
  // Black at 80 percent over the full 800 x 480 screen; the failure sequence lays it over the
  // room.
  G::_quad = eng::Quad::make(800, 480, 0x000000);
  G::_quad->alpha = 0.8f;
  G::text_die = eng::Image::make(G::tex("text_die"));
  G::text_die->x = 10, G::text_die->y = 10;
  G::img_top = CImage::make(G::tex("img_top"));
  G::img_top->setScale(1.2f);
  G::btn_hint = eng::Button::make(G::tex("btn_hint"));
  G::btn_hint->x = 710, G::btn_hint->y = 20;
  G::btn_hint->setFontName(G::headerFont);
  G::btn_hint->setFontSize(28);

  // 3. The caption line and the two sub-caption lines.
  G::text_title = captionLine(10);
  G::text_sub1 = captionLine(50);
  G::text_sub2 = captionLine(90);

  // 4. The door lock of the door-lock rooms.
  G::btn_doorLock = eng::Button::make(G::tex("btn_doorLock"));

  // 5. Frames, the pad's entry line and keys, each only while not made yet.
  if (!G::img_frame) G::img_frame = eng::Image::make(G::tex("img_frame"));
  if (!G::img_frame2) G::img_frame2 = eng::Image::make(G::tex("img_frame2"));
  if (!G::text1) G::text1 = eng::TextField::make(200, 33, "", G::headerFont, 28, 0x000000, false);
  // Holds the addresses of the Global pointers, not copies of them, so that the loop below fills
  // in the Global members themselves.
  CButtonPtr* keys[9] = {&G::btn1, &G::btn2, &G::btn3, &G::btn4, &G::btn5, &G::btn6, &G::btn7, &G::btn8, &G::btn9};
  for (int i = 0; i < 9; ++i)
    if (!*keys[i]) *keys[i] = CButton::make(G::tex("btn" + std::to_string(i + 1)));
  // The position is the digit on the key's picture: index 0 is btn1 and gets 1, index 8 is btn9
  // and gets 9. It is set on every key, including one that had been made before.
  for (int i = 0; i < 9; ++i) (*keys[i])->i_position = i + 1;
  if (!G::btn_confirm) G::btn_confirm = eng::Button::make(G::tex("btn_confirm"));
  if (!G::btn_clear) G::btn_clear = eng::Button::make(G::tex("btn_clear"));
  if (!G::btn_close) G::btn_close = eng::Button::make(G::tex("btn_close"));

  // 6 ... 18. One object of every screen, popup, room and service; the title shows at once.
  G::_title = std::make_shared<Title>();
  // The title's objects have to exist before init_title puts them to use.
  G::_title->create_title();
  G::_title->init_title();
  G::_credit = std::make_shared<credit>();
  G::_credit->Create_credit();
  G::_intro = std::make_shared<Intro>();
  G::_intro->create_intro();
  G::_load = std::make_shared<Load>();
  G::_load->Create_load();
  G::_notice = std::make_shared<StageNotice>();
  G::_notice->Create_notice();
  G::_common = std::make_shared<Common>();
  // Makes the result buttons and the success pictures; the host, the dark layer and the failure
  // caption it also shows come from step 2.
  G::_common->create_common();
  Rooms::createAll();
  G::_end = std::make_shared<Intro_end>();
  G::_end->Create_intro();
  G::_textContent = std::make_shared<TextContent>();
  G::_textContent->Create_text();
  G::_popUp = std::make_shared<PopUp>();
  G::_popUp->Create_popUp();
  G::_hint = std::make_shared<Hint>();
  G::_hint->Create_hint();
  G::_talk = std::make_shared<Talk>();
  G::_talk->Create_Talk();
  G::ads_reward = std::make_shared<Ads_reward>();
  G::ads_reward->Create_reward();
}

void Game::touch_Event(eng::TouchEvent& e) {
  // Only the start of a touch counts, so moving or lifting the finger does not trigger a second
  // tap.
  if (e.phase != eng::TouchPhase::Began) return;
  // While this flag is off, touches on the stage do not reach the rooms through this path.
  if (!Global::nextStageOn) return;
  // The status is passed on as it stands, with no check here that it is a room number.
  Rooms::rootTap(Global_STATUS::STATUS);
}

void Game::Show_Banner(int mode) {
  auto& second = eng::Services::get().second;
  // With no second ad service there is no banner to switch, and the call does nothing.
  if (!second) return;
  // 0 hides and 1 shows; other values change nothing. Common sends 1 when a result sequence starts
  // and 0 when it is removed.
  if (mode == 0) second->hideBanner();
  else if (mode == 1) second->showBanner();
}
