/*
 * Runs the ending as a counter-driven sequence on top of Story. Create_intro must have built the
 * layer and captions before init_intro, which dereferences them and adds them hidden to the root.
 * Each playStep call then acts on stageNum and raises it by one, until step 7 reveals the captions
 * and the call after that goes to toTitle. remove_intro takes the same three pieces off the root
 * again.
 */
#include "Intro_end.h"

#include "Game.h"
#include "Global_STATUS.h"
#include "Title.h"
#include "language/FixedTexts.h"
#include "media/sound.h"
#include "text/TextContent.h"

void Intro_end::Create_intro() {
  // The pieces being replaced are off the screen; should they not be, they leave with their place.
  auto& root = Global::root();
  // All three are null on the first call. Later the old pieces must go before the fields are
  // reassigned, since the fields no longer point to them afterwards.
  if (_quad) root.removeChild(_quad);
  if (text_end1) root.removeChild(text_end1);
  if (text_end2) root.removeChild(text_end2);

  _quad = eng::Quad::make(800, 480, 0x909090);
  _quad->alpha = 0.7f;

  text_end1 = eng::TextField::make(300, 50, FixedTexts::ENDING_THE_END, Global::headerFont, 45, 0xFFFFFF, false);
  // Centres the 300-wide field at x = 250; the second caption is placed from it and lands at 280,
  // 280.
  text_end1->x = (800 - 300) / 2.0f;
  text_end1->y = 200;

  text_end2 = eng::TextField::make(500, 50, FixedTexts::ENDING_CONTINUE, Global::headerFont, 25, 0xFFFFFF, false);
  text_end2->x = text_end1->x + 30;
  text_end2->y = text_end1->y + 80;
}

void Intro_end::init_intro() {
  using G = Global;
  beginOpening();
  G::sounds().stopAll();  // the music id stays as it was
  G::img_back->setTexture(G::tex("img_back10"));
  // The layer goes in before the captions so that they draw over it.
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(_quad), eng::DisplayObjectPtr(text_end1),
                                         eng::DisplayObjectPtr(text_end2)}) {
    o->visible = false;
    G::root().addChild(o);
  }
  endOpening(G::tex("img_back11"), "stage1_029", "stage1_030");
}

void Intro_end::remove_intro() {
  // PopUp::onHome also calls this from rooms and the intro; a false result leaves the pieces
  // alone.
  if (!closeStory()) return;
  for (const eng::DisplayObjectPtr& o : {eng::DisplayObjectPtr(_quad), eng::DisplayObjectPtr(text_end1),
                                         eng::DisplayObjectPtr(text_end2)}) {
    o->visible = false;
    Global::root().removeChild(o);
  }
}

void Intro_end::playStep() {
  using G = Global;
  auto& box = *G::_textContent;
  switch (stageNum) {
    case 2:
      box.clear_text();
      box.set_text(1, G::text("stage1_031"));
      box.set_text(2, G::text("stage1_032"));
      box.set_textAnimation(2);
      break;
    case 3:
      G::playEffect("sound_door2");
      box.clear_text();
      // White also holds for steps 4 to 6, which set no colour.
      box.set_textColor("white");
      box.set_text(1, G::text("stage1_033"));
      box.set_textAnimation(1);
      break;
    case 4:
      if (Global_STATUS::SOUND_STATUS != Global_STATUS::SOUND_DIE) {
        Global_STATUS::SOUND_STATUS = Global_STATUS::SOUND_DIE;
        G::sounds().stopAll();
        if (G::so->sound()) G::sounds().play("bgm_die");
      }
      box.clear_text();
      G::img_back->setTexture(G::tex("img_back12"));
      G::char_devil->visible = true;
      box.set_text(1, G::text("stage1_034"));
      box.set_text(2, G::text("stage1_035"));
      box.set_textAnimation(2);
      break;
    case 5:
      box.clear_text();
      box.set_text(1, G::text("stage1_036"));
      box.set_text(2, G::text("stage1_037"));
      box.set_textAnimation(2);
      break;
    case 6:
      G::playEffect("sound_ha");
      box.clear_text();
      box.set_text(1, G::text("stage1_038"));
      box.set_textAnimation(1);
      break;
    case 7:
      box.remove_text();
      _quad->visible = true;
      text_end1->visible = true;
      text_end2->visible = true;
      break;
    default:  // 8: the last tap
      // Leaves without raising stageNum, as the story is already torn down by then.
      toTitle();
      return;
  }
  ++stageNum;
}

void Intro_end::toTitle() {
  remove_intro();
  Global::_title->init_title();
}
