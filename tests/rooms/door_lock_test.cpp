// The door-lock panel, on the real game, once over every room that locks its door with it: the
// lock's place and scale, the panel's layout and order, how the entry is typed, cleared, closed
// and judged, that the panel covers the room, and who takes down the shared dark layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Global.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Popup/Talk.h"
#include "game_fixture.h"
#include "stage/DoorLock.h"
#include "stage/Pad.h"
#include "stage/STAGE21.h"
#include "stage/STAGE23.h"
#include "stage/STAGE25.h"
#include "stage/STAGE27.h"

namespace {

struct LockRoom {
  int number;
  float scale, x, y;
  std::string code;
  std::function<DoorLock&()> lock;
};

const std::vector<LockRoom>& lockRooms() {
  static const std::vector<LockRoom> rooms = {
      {21, 0.8f, 535, 200, "2163", [] { return std::ref(Global::_stage21->lock); }},
      {23, 0.7f, 475, 200, "358", [] { return std::ref(Global::_stage23->lock); }},
      {25, 0.8f, 700, 270, "16", [] { return std::ref(Global::_stage25->lock); }},
      {27, 0.8f, 705, 240, "66", [] { return std::ref(Global::_stage27->lock); }},
  };
  return rooms;
}

class DoorLockTest : public GameTest {
 protected:
  void enter(const LockRoom& r) {
    if (!game) enterFromLevelSelect(r.number, r.number);
    else enterFresh(r.number);
  }
  void openPanel() {
    tapOn(Global::btn_doorLock);
    game->wait(50);
  }
  void confirm() {
    tapOn(Global::btn_confirm);
    game->wait(4000);
  }
  static bool panelShown() {
    for (const eng::DisplayObjectPtr& o : panelPieces())
      if (!shown(o)) return false;
    return true;
  }
  static bool panelGone() {
    for (const eng::DisplayObjectPtr& o : panelPieces())
      if (onRoot(o)) return false;
    return true;
  }
  // Bottom to top, as the panel stacks them.
  static std::vector<eng::DisplayObjectPtr> panelPieces() {
    return {Global::_quad2, Global::img_frame2, Global::text1, Global::btn_close, Global::btn1,
            Global::btn2,   Global::btn3,       Global::btn4,  Global::btn5,      Global::btn6,
            Global::btn7,   Global::btn8,       Global::btn9,  Global::btn_confirm, Global::btn_clear};
  }
};

TEST_F(DoorLockTest, TheLockHasTheRoomsPlaceAndScaleAndThePanelStartsClosed) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    auto& lock = *Global::btn_doorLock;
    EXPECT_TRUE(shown(Global::btn_doorLock));
    EXPECT_FLOAT_EQ(lock.x, r.x);
    EXPECT_FLOAT_EQ(lock.y, r.y);
    EXPECT_FLOAT_EQ(lock.scaleX, r.scale);
    EXPECT_FLOAT_EQ(lock.scaleY, r.scale);
    EXPECT_LT(depth(Global::img_door), depth(Global::btn_doorLock));
    EXPECT_LT(depth(Global::btn_doorLock), depth(Global::btn_hint));
    EXPECT_TRUE(panelGone());
    EXPECT_FALSE(r.lock().isOpen());
  }
}

TEST_F(DoorLockTest, TheLockOpensThePanelAboveEverythingInItsLayout) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(r.lock().isOpen());
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_EQ(pad::entry(), "");
    struct Place {
      eng::DisplayObjectPtr o;
      float x, y;
    } places[] = {
        {Global::_quad2, 0, 0},         {Global::img_frame2, 230, 70},  {Global::text1, 230, 330},
        {Global::btn_confirm, 400, 330}, {Global::btn_clear, 475, 330}, {Global::btn_close, 510, 100},
        {Global::btn1, 270, 110},        {Global::btn2, 350, 110},      {Global::btn3, 430, 110},
        {Global::btn4, 270, 180},        {Global::btn5, 350, 180},      {Global::btn6, 430, 180},
        {Global::btn7, 270, 255},        {Global::btn8, 350, 255},      {Global::btn9, 430, 255},
    };
    for (const auto& p : places) {
      EXPECT_FLOAT_EQ(p.o->x, p.x) << depth(p.o);
      EXPECT_FLOAT_EQ(p.o->y, p.y) << depth(p.o);
    }
    EXPECT_FLOAT_EQ(Global::btn_close->scaleX, 1.1f);
    EXPECT_FLOAT_EQ(Global::btn_close->scaleY, 1.1f);
    const auto pieces = panelPieces();
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_LT(depth(pieces[i - 1]), depth(pieces[i])) << i;
    // The dark layer lies over everything the room shows, the hint button included.
    EXPECT_GT(depth(Global::_quad2), depth(Global::btn_hint));
    EXPECT_GT(depth(Global::_quad2), depth(Global::btn_doorLock));
    maybeShot("door_lock_" + std::to_string(r.number) + "_open");
  }
}

// What confirm makes of an entry: only the code, exactly, opens the door; the panel is gone
// and the entry empty before the sequence starts.
TEST_F(DoorLockTest, ConfirmOpensOnTheCodeAloneAndClosesThePanelFirst) {
  for (const auto& r : lockRooms()) {
    const std::string wrongDigit = r.code.substr(0, r.code.size() - 1) + (r.code.back() == '9' ? "1" : "9");
    struct Case {
      std::string name;
      std::vector<std::string> steps;  // digits to type; "C" = clear
      bool opens;
    } cases[] = {
        {"the code", {r.code}, true},
        {"empty", {}, false},
        {"the code and one digit more", {r.code + "1"}, false},
        {"the code without its last digit", {r.code.substr(0, r.code.size() - 1)}, false},
        {"one digit wrong", {wrongDigit}, false},
        {"cleared, then the code", {"99", "C", r.code}, true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(r.number) + ": " + c.name);
      enter(r);
      openPanel();
      for (const auto& s : c.steps) {
        if (s == "C") tapOn(Global::btn_clear);
        else type(s);
      }
      game->sounds().clear();
      tapOn(Global::btn_confirm);
      EXPECT_TRUE(game->sounds().played("sound_btn"));
      EXPECT_TRUE(panelGone());
      EXPECT_EQ(pad::entry(), "");
      EXPECT_TRUE(shown(Global::btn_doorLock));
      game->wait(4000);
      EXPECT_EQ(succeeded(), c.opens);
      EXPECT_EQ(failed(), !c.opens);
      EXPECT_EQ(Global::so->stage(), c.opens ? r.number + 1 : r.number);
    }
  }
}

TEST_F(DoorLockTest, ConfirmWaitsForTheTouchToEndWhileDigitsActAtOnce) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    auto key = centre(Global::padKey(r.code[0] - '0'));
    game->down(key.x, key.y);
    EXPECT_EQ(pad::entry(), std::string(1, r.code[0]));
    game->up(key.x, key.y);
    type(r.code.substr(1));
    game->sounds().clear();
    auto c = centre(Global::btn_confirm);
    game->down(c.x, c.y);
    game->wait(2000);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    EXPECT_EQ(pad::entry(), r.code);
    // The target is fixed when the touch begins: ending it elsewhere still judges.
    game->up(c.x + 200, c.y - 200);
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_TRUE(panelGone());
    game->wait(4000);
    EXPECT_TRUE(succeeded());
  }
}

TEST_F(DoorLockTest, EightDigitsFillTheEntryAndANinthIsSilent) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    type("12345678");
    EXPECT_EQ(pad::entry(), "12345678");
    game->sounds().clear();
    type("9");
    EXPECT_EQ(pad::entry(), "12345678");
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    // Clear still clicks, and so does confirm (which fails the room on this entry).
    tapOn(Global::btn_clear);
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_EQ(pad::entry(), "");
    type("12345678");
    game->sounds().clear();
    confirm();
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_TRUE(failed());
  }
}

TEST_F(DoorLockTest, ClosingDiscardsTheEntryAndTheNextOpeningStartsEmpty) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    type(r.code);
    game->sounds().clear();
    tapOn(Global::btn_close);
    EXPECT_TRUE(game->sounds().played("sound_btn"));
    EXPECT_TRUE(panelGone());
    EXPECT_FALSE(r.lock().isOpen());
    EXPECT_EQ(pad::entry(), "");
    EXPECT_TRUE(shown(Global::btn_doorLock));
    openPanel();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(pad::entry(), "");
    EXPECT_FLOAT_EQ(Global::btn_close->scaleX, 1.1f);
  }
}

// While the panel is open its dark layer takes every touch that misses its keys: the hint
// button, the lock and the room's own pieces do nothing, so neither the memo nor any other
// popup on the same layer can come up under the panel.
TEST_F(DoorLockTest, WhileOpenTheRoomAndTheHintButtonAreDead) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    game->sounds().clear();
    const int hints = Global::count_hint;
    // Every spot of the stage outside the panel's frame, on a 20 px grid.
    for (float y = 10; y < 480; y += 20) {
      for (float x = 10; x < 800; x += 20) {
        if (x >= 230 && x < 570 && y >= 70 && y < 410) continue;
        game->tap(x, y);
      }
    }
    game->wait(100);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(game->sounds().played("sound_btn"));
    EXPECT_EQ(Global::count_hint, hints);
    EXPECT_FALSE(onRoot(Global::_hint->img_memo));
    EXPECT_FALSE(onRoot(Global::_talk->big_paper));
    EXPECT_FALSE(onRoot(Global::_textBox));
    EXPECT_EQ(Global_STATUS::STATUS, r.number);
  }
}

// The panel takes the shared dark layer down on closing only when the layer was the panel's:
// closing it while it is closed (as Open, Die and leaving do without testing) leaves the memo's
// or the paper note's layer where it is.
TEST_F(DoorLockTest, ThePanelTakesDownOnlyItsOwnDarkLayer) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    ASSERT_TRUE(shown(Global::_quad2));
    tapOn(Global::btn_close);
    EXPECT_FALSE(onRoot(Global::_quad2));

    struct Popup {
      const char* name;
      std::function<void()> open, close;
      eng::DisplayObjectPtr piece;
    } popups[] = {
        {"hint memo", [] { Global::_hint->init_hint(); }, [] { Global::_hint->remove_hint(); }, Global::_hint->img_memo},
        {"paper note", [] { Global::_talk->init_paper(); }, [] { Global::_talk->remove_paper(); },
         Global::_talk->big_paper},
        {"dialogue box", [] { Global::_talk->init_Talk(); }, [] { Global::_talk->remove_Talk(); }, Global::_textBox},
    };
    for (const auto& p : popups) {
      SCOPED_TRACE(p.name);
      p.open();
      ASSERT_TRUE(shown(Global::_quad2));
      r.lock().hide_Number_Panel();
      EXPECT_TRUE(shown(Global::_quad2));
      EXPECT_TRUE(shown(p.piece));
      // Under the popup's layer the lock cannot be reached.
      tapOn(Global::btn_doorLock);
      EXPECT_FALSE(r.lock().isOpen());
      p.close();
      EXPECT_FALSE(onRoot(Global::_quad2));
    }
  }
}

TEST_F(DoorLockTest, TheReplayAndLeavingCloseThePanel) {
  for (const auto& r : lockRooms()) {
    SCOPED_TRACE(r.number);
    enter(r);
    openPanel();
    type("1");
    confirm();
    ASSERT_TRUE(failed());
    tapOn(Global::btn_result2);
    game->wait(200);
    EXPECT_EQ(Global_STATUS::STATUS, r.number);
    EXPECT_TRUE(panelGone());
    EXPECT_TRUE(shown(Global::btn_doorLock));
    EXPECT_FLOAT_EQ(Global::btn_doorLock->x, r.x);
    // The back key's home button with the panel open leaves the room and closes the panel.
    openPanel();
    type("12");
    pressBack();
    game->tap(HOME_X, HOME_Y);
    game->wait(200);
    EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_TITLE);
    EXPECT_TRUE(panelGone());
    EXPECT_FALSE(onRoot(Global::btn_doorLock));
    EXPECT_EQ(pad::entry(), "");
  }
}

}  // namespace
