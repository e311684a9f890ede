#include "stage/STAGE17.h"

#include "stage/RoomTemplate.h"

int STAGE17::zoneAt(eng::Point p, bool* lowerBand) {
  for (int i = 0; i < 6; ++i) {
    const Zone& z = kZones[i];
    if (p.x < z.x0 || p.x > z.x1) continue;
    const bool upper = p.y >= z.upper0 && p.y <= z.upper1;
    const bool lower = p.y >= z.lower0 && p.y <= z.lower1;
    if (!upper && !lower) continue;
    if (lowerBand) *lowerBand = !upper;
    return i + 1;
  }
  return 0;
}

CImagePtr& STAGE17::circle(int zone) {
  CImagePtr* all[6] = {&img_circle1, &img_circle2, &img_circle3, &img_circle4, &img_circle5, &img_circle6};
  return *all[zone - 1];
}

bool& STAGE17::toFind(int zone) {
  bool* all[6] = {&b_flag1, &b_flag2, &b_flag3, &b_flag4, &b_flag5, &b_flag6};
  return *all[zone - 1];
}

void STAGE17::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  for (int z = 1; z <= 6; ++z) circle(z) = CImage::make(Global::tex("img_circle"));
}

void STAGE17::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back8");
  room::setCaption("title_017");
  room::add({Global::text_title, Global::btn_hint});
  s_flag = false;
  i_count = 0;
  for (int z = 1; z <= 6; ++z) {
    toFind(z) = true;
    circle(z)->visible = false;
    room::add(circle(z));
  }
  room::setHintLabel();
  addTouchHandler();
}

void STAGE17::touch_event(eng::TouchEvent& e) {
  if (e.phase == eng::TouchPhase::Began) {
    if (Global_STATUS::STATUS != STAGE_NUMBER) return;
    // The hint button and the memo's buttons, then the board, whatever the touch's target: the
    // lock keeps the board quiet while the memo is up.
    room::commonBegan(e, [this] { open_hint(); });
    if (s_flag || !Global::nextStageOn) return;
    // Once all six are found the board waits for the touch end that opens the door.
    if (i_count == 6) return;
    judge(e.global);
    return;
  }
  if (e.phase == eng::TouchPhase::Ended) {
    if (i_count == 6) {
      // Only while nothing covers the board: a touch that ends on the return-to-title question, or
      // under a lock, must not start the success sequence beneath it. The next touch end after the
      // question is answered does.
      if (Global::nextStageOn && !s_flag) {
        Open();
        i_count = 0;
      }
      return;
    }
    room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
  }
  // Moves, and touches cut short by the confirm popup, are not judged.
}

void STAGE17::judge(eng::Point p) {
  bool lower = false;
  const int z = zoneAt(p, &lower);
  if (z == 0) {
    if (!inExemptCorner(p)) Die();
    return;
  }
  Global::playEffect("sound_btn");
  if (!toFind(z)) {
    Die();
    return;
  }
  const Zone& zone = kZones[z - 1];
  auto& ring = circle(z);
  ring->x = zone.x0;
  ring->y = lower ? zone.lower0 : zone.upper0;
  ring->visible = true;
  toFind(z) = false;
  ++i_count;
}

void STAGE17::Open() {
  if (i_count != 6) return;
  s_flag = true;
  Global::img_back->setTexture(Global::tex("img_back13"));
  room::open(STAGE_NUMBER);
}

void STAGE17::Die() {
  Global::playEffect("sound_btn");
  if (s_flag) return;
  s_flag = true;
  room::die();
}

void STAGE17::open_hint() {
  s_flag = true;
  room::openHint(STAGE_NUMBER, 1, 2);
}

void STAGE17::remove_stage() {
  room::leave();
  removeTouchHandler();
  for (int z = 1; z <= 6; ++z) {
    room::remove(circle(z));
    circle(z).reset();
  }
}
