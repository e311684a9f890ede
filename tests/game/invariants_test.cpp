// The replay tool's invariants: each rule holds on a sound game and names itself when a piece of
// the game is put where it does not belong.
#include <gtest/gtest.h>

#include <functional>

#include "Game.h"
#include "Global_STATUS.h"
#include "Popup/Hint.h"
#include "Title.h"
#include "game_fixture.h"
#include "invariants.h"
#include "language/StringKeys.h"
#include "stage/Room.h"
#include "stage/Rooms.h"
#include "text/TextContent.h"

namespace {

class InvariantsTest : public GameTest {};

TEST_F(InvariantsTest, HoldOnASoundGameAndNameEachBrokenRule) {
  struct Case {
    const char* name;
    int room;                      // 0: at the title
    std::function<void()> spoil;   // puts the game in a state no play can reach
    const char* rule;              // words of the message
  };
  const Case cases[] = {
      {"the input gate shut with no popup", 0, [] { Global::nextStageOn = false; }, "nextStageOn is false"},
      {"the typewriter on the title", 0, [] { Global::root().addChild(Global::_textContent->_quad); },
       "typewriter box"},
      {"the hint memo on the title", 0, [] { Global::root().addChild(Global::_hint->img_memo); }, "hint memo"},
      {"a pad key in room 1", 1, [] { Global::root().addChild(Global::btn5); }, "digit key"},
      {"the door-lock panel in room 1, which has no door lock", 1,
       [] { Global::root().addChild(Global::btn_doorLock); }, "door-lock panel"},
      {"the title's handler in a room", 2,
       [] { Global::_game->on<&Title::touch_event>(eng::EventType::Touch, Global::_title.get()); },
       "title's touch handler"},
      {"a second room listening", 3, [] { Rooms::room(1)->addTouchHandler(); }, "more than one room touch handler"},
      {"a room listening on the title", 0, [] { Rooms::room(2)->addTouchHandler(); }, "registered on screen 61"},
      {"the banner without a sequence", 4, [] { eng::Services::get().second->showBanner(); }, "banner is shown"},
      {"a second music", 0, [] { Global::sounds().play("bgm_stage"); }, "music playing"},
      {"no music at all", 1, [] { Global::sounds().stopAll(); }, "music playing"},
      {"a string key the start-up check does not ask for", 2, [] { Global::text("hint2_009"); },
       "string key 'hint2_009'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.room) {
      game.reset();  // one game at a time: a game's end resets the clock
      ASSERT_NO_FATAL_FAILURE(enterFromLevelSelect(c.room, c.room));
      game->wait(500);
    } else {
      freshGameAtTitle();
    }
    Invariants inv;
    EXPECT_EQ(inv.check(*game), "") << "a sound game";
    c.spoil();
    std::string why = inv.check(*game);
    EXPECT_NE(why.find(c.rule), std::string::npos) << why;
    StringKeys::clearUnlisted();  // the spoiled lookup is this test's own
  }
}

TEST_F(InvariantsTest, TheSavedStageNeverDropsUnlessTheScriptSetsIt) {
  freshGameAtTitle();
  // A drop of one is the likeliest slip (a room saving its own number after the next one's).
  struct Drop {
    int from, to;
    const char* says;
  };
  for (const Drop& d : {Drop{7, 6, "dropped from 7 to 6"}, Drop{7, 5, "dropped from 7 to 5"}}) {
    SCOPED_TRACE(d.says);
    Invariants inv;
    Global::so->setStage(d.from);
    inv.stageSetByScript();
    EXPECT_EQ(inv.check(*game), "");
    Global::so->setStage(d.to);  // as if the game lowered it
    EXPECT_NE(inv.check(*game).find(d.says), std::string::npos);
  }
  Invariants inv;
  Global::so->setStage(5);
  inv.stageSetByScript();
  EXPECT_EQ(inv.check(*game), "");
  Global::so->setStage(-3);  // the game itself never writes a stage outside its bounds
  EXPECT_NE(inv.check(*game).find("saved the stage -3"), std::string::npos);
}

}  // namespace
