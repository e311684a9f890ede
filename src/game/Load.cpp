/*
 * Builds the level select from the saved progress and turns touches on it into actions.
 * Create_load makes the lasting pieces once, init_load fills them with new room buttons, and
 * remove_load drops those buttons again. The map from room number to button ties the two halves
 * together: touch_event finds the touched button in it and reads its i_position to tell open from
 * locked.
 */
#include "Load.h"

#include <string>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/StageNotice.h"
#include "Title.h"
#include "stage/Rooms.h"

// The listener is registered with this object as its owner, so it must not outlive it. At shutdown
// the root state may already be gone, hence the check.
Load::~Load() {
  if (Global::_game) Global::_game->off<&Load::touch_event>(eng::EventType::Touch, this);
}

// Built on first use, which must come after the asset queue has loaded, since both the picture and
// its frame list come from there.
eng::TextureAtlas& Load::getAtlas() {
  // A missing frame list builds an empty atlas (logged by the atlas) rather than stopping the game.
  if (!atlas_)
    atlas_ = std::make_unique<eng::TextureAtlas>(Global::tex("img_level"),
                                                 Global::_asset->getXml("xml_level").value_or(""), "xml_level");
  return *atlas_;
}

void Load::Create_load() {
  container = std::make_shared<eng::ScrollContainer>(800, 480);
  container->x = 0, container->y = 0;
  container->setBackgroundSkin(eng::Image::make(Global::tex("img_back1")));
  main_sprite = std::make_shared<eng::Container>();
  _dic.clear();
  btn_close = eng::Button::make(getAtlas().getTexture("btn_close.png"));
  btn_close->x = 640, btn_close->y = 30;
}

void Load::init_load() {
  Global_STATUS::STATUS = Global_STATUS::STATUS_LOAD;
  auto& root = Global::root();
  root.addChild(container);
  container->addChild(main_sprite);
  container->paddingTop = PADDING_TOP;
  container->paddingBottom = PADDING_BOTTOM;

  const int stage = Global::so->stage();
  auto& atlas = getAtlas();
  for (int i = 1; i <= ROOMS; ++i) {
    // With a saved stage of 7, rooms 1 to 7 are open and numbered, and 8 to 30 get the blank
    // locked picture. Stage 0 opens none, and 31 opens all thirty.
    const bool open = i <= stage;
    auto b = CButton::make(atlas.getTexture(open ? "btn_1.png" : "btn_0.png"), open ? std::to_string(i) : "");
    b->setFontName(Global::headerFont);
    b->setFontSize(40);
    b->setFontColor(0xFFFFFF);
    b->i_position = open ? 1 : 0;
    // Room 7 has index 6, so it is in column 1 of row 1: x = 150 + 100 = 250 and y = 120.
    b->x = buttonX(i);
    b->y = buttonY(i);
    main_sprite->addChild(b);
    _dic[i] = b;
  }
  // The buttons are new on every showing, so the list starts again at its top.
  container->layout();
  container->setScrollY(0);

  root.addChild(btn_close);
  Global::_game->on<&Load::touch_event>(eng::EventType::Touch, this);
}

void Load::remove_load() {
  auto& root = Global::root();
  root.removeChild(container);
  container->removeChild(main_sprite);
  for (auto& [i, b] : _dic) main_sprite->removeChild(b);
  _dic.clear();
  root.removeChild(btn_close);
}

void Load::touch_event(eng::TouchEvent& e) {
  if (e.phase != eng::TouchPhase::Began) return;
  // The listener sits on the shared root state, so touches meant for other screens arrive here
  // too.
  if (Global_STATUS::STATUS != Global_STATUS::STATUS_LOAD) return;
  const auto* t = e.target;
  if (!t) return;

  if (t == btn_close.get()) {
    Global::playEffect("sound_btn");
    remove_load();
    Global::_title->init_title();
    return;
  }

  // The room number is copied out because remove_load empties the map before the room starts. A
  // touch on the background matches no button and ends here.
  int room = 0;
  CButtonPtr button;
  for (const auto& [i, b] : _dic)
    if (t == b.get()) room = i, button = b;
  if (!button) return;

  Global::_game->Show_Banner(0);
  if (button->i_position == 1) {
    Global::playEffect("sound_btn");
    // A room that is not in the game yet is not entered: the level select stays.
    if (!Rooms::built(room)) return;
    // The list leaves the root first, so the room's pieces are not drawn together with it.
    remove_load();
    Rooms::startFresh(room);
  } else {
    Global::playEffect("sound_key");
    Global::_notice->init_notice_back();
  }
}
