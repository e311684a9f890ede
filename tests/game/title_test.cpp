// The title screen on the real game: what it shows, its two switches and the save record behind
// them, its buttons (acting on the end of a touch that began on them), the outside pages, the
// share sheet and the title music's rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "Global.h"
#include "Global_STATUS.h"
#include "Intro.h"
#include "Title.h"
#include "credit.h"
#include "game_fixture.h"
#include "services/services.h"

namespace {

// Tests start the game, usually after writing a save record, then send touches to the title's
// buttons and compare the status, the recorded sound calls and the fake services with what they
// expect. The sound record is cleared just before the action under test, so that start-up sounds
// are not counted.
class TitleScreen : public GameTest {
 protected:
  Title& title() { return *Global::_title; }
  // An empty id matches every call of that kind, which is how "stopAll" is counted.
  int count(const std::string& what, const std::string& id = "") {
    const auto& calls = game->sounds().calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const eng::RecordingSoundSink::Call& c) {
      return c.what == what && (id.empty() || c.id == id);
    }));
  }
  // The same list serves to check that the whole title is shown and that all of it has gone.
  std::vector<eng::DisplayObjectPtr> nine() {
    auto& t = title();
    return {t.img_title, t.btn_start, t.btn_load, t.btn_credit, t.btn_face, t.btn_star, t.btn_share, t.btn_speaker,
            t.btn_effect};
  }
};

TEST_F(TitleScreen, BootShowsTheNinePiecesInPlaceWithTheTitleMusic) {
  startAtTitle();
  // 61 is the title's status; the tests below compare it as a plain number.
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_TITLE);
  EXPECT_TRUE(game->sounds().isPlaying("bgm_title"));
  EXPECT_EQ(Global::img_back->texture(), Global::tex("img_back1"));
  for (auto& o : nine()) EXPECT_TRUE(shown(o));

  auto& t = title();
  struct Place {
    const char* name;
    eng::DisplayObjectPtr obj;
    float x, y;
  };
  // The picture is centred on a stage 800 px wide, so its x follows from its own width: a picture
  // 500 px wide would stand at 150.
  const Place places[] = {
      {"img_title", t.img_title, (800 - t.img_title->width()) / 2, 20},
      {"btn_start", t.btn_start, 550, 180},
      {"btn_load", t.btn_load, 550, 270},
      {"btn_credit", t.btn_credit, 550, 360},
      {"btn_face", t.btn_face, 30, 360},
      {"btn_star", t.btn_star, 110, 360},
      {"btn_share", t.btn_share, 190, 360},
      {"btn_speaker", t.btn_speaker, 695, 20},
      {"btn_effect", t.btn_effect, 740, 15},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_FLOAT_EQ(p.obj->x, p.x);
    EXPECT_FLOAT_EQ(p.obj->y, p.y);
  }
  // A picture of width zero would still pass the centring check, at x 400, so the width is checked
  // on its own.
  EXPECT_GT(t.img_title->width(), 0);
  // With its top at y 20 the picture may be at most 160 px high, because the start button begins
  // at y 180.
  EXPECT_LE(t.img_title->y + t.img_title->height(), 180) << "the title picture must end above the buttons";
  EXPECT_TRUE(t.btn_speaker->enabled);
  EXPECT_TRUE(t.btn_effect->enabled);
}

// Each switch acts on the touch's begin; turning music on always clicks, turning effects on
// clicks, turning either off is silent; the save record holds the switch.
TEST_F(TitleScreen, SwitchesFlipTheSaveRecordTheirLookAndTheSounds) {
  // startOn and otherOn are relative to the switch being touched, so one table describes both
  // switches.
  struct Case {
    const char* name;
    bool speaker;   // the music switch, else the effect switch
    bool startOn;   // the switch's field before the touch
    bool otherOn;   // the other field
    int clicks;     // "sound_btn" plays
    bool bgmStarts;
    bool stopsAll;
  };
  const Case cases[] = {
      {"music off", true, true, true, 0, false, true},
      {"music on, effects on", true, false, true, 1, true, false},
      {"music on, effects off: the click still plays", true, false, false, 1, true, false},
      {"effects off", false, true, true, 0, false, false},
      {"effects on", false, false, true, 1, false, false},
      {"effects on with music off", false, false, false, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record has to be on disk before the game starts, so each case replaces the running game
    // with a fresh one.
    TearDown();
    SetUp();
    // This turns the relative fields into the record's two keys. "effects on" has startOn false
    // and otherOn true, which gives sound=true and effect=false.
    bool sound = c.speaker ? c.startOn : c.otherOn;
    bool effect = c.speaker ? c.otherOn : c.startOn;
    writeSave(std::string("sound=") + (sound ? "true" : "false") + "\neffect=" + (effect ? "true" : "false") + "\n");
    startAtTitle();
    auto sw = c.speaker ? title().btn_speaker : title().btn_effect;
    EXPECT_EQ(sw->enabled, c.startOn) << "the look shows the stored switch";
    // With music on, start-up has already played the title music, and that play must not count as
    // one caused by the touch.
    game->sounds().clear();

    auto p = centre(sw);
    game->down(p.x, p.y);  // the begin alone is enough
    EXPECT_EQ(c.speaker ? Global::so->sound() : Global::so->effect(), !c.startOn);
    EXPECT_EQ(c.speaker ? Global::so->effect() : Global::so->sound(), c.otherOn) << "the other switch stays";
    EXPECT_EQ(sw->enabled, !c.startOn);
    EXPECT_EQ(count("play", "sound_btn"), c.clicks);
    EXPECT_EQ(count("play", "bgm_title"), c.bgmStarts ? 1 : 0);
    EXPECT_EQ(count("stopAll"), c.stopsAll ? 1 : 0);
    // Only the music switch may change whether the title music plays, so the effect cases rely on
    // the call counts above.
    if (c.speaker) {
      EXPECT_EQ(game->sounds().isPlaying("bgm_title"), !c.startOn);
    }
    // If the end of the touch flipped the switch a second time, its look would be back at startOn.
    game->up(p.x, p.y);
    EXPECT_EQ(Global_STATUS::STATUS, 61);
    EXPECT_EQ(sw->enabled, !c.startOn) << "the end of the touch changes nothing more";
  }
}

// A switch that is off must read at a glance: crossed out by a red slash that runs across its
// disc, both switches alike; and on or off the disc is opaque, so the wall behind it (the cobweb
// in the corner) never shows through. Measured on the stage as drawn, after real touches.
TEST_F(TitleScreen, ASwitchThatIsOffIsCrossedOutOnAnOpaqueDisc) {
  startAtTitle();
  constexpr uint32_t SLASH_RED = 0xd8433b;
  struct Disc {
    const char* name;
    eng::ButtonPtr button;
    float cx, cy, r;  // well inside the disc's outline
  };
  std::vector<Disc> discs;
  for (const auto& [name, b] : {std::pair{"music", title().btn_speaker}, std::pair{"effects", title().btn_effect}}) {
    const auto box = b->getBounds(&Global::root());
    discs.push_back({name, b, box.x + box.width / 2, box.y + box.height / 2, box.width * 0.38f});
  }
  auto inDisc = [](const Disc& d, int x, int y) {
    const float dx = x + 0.5f - d.cx, dy = y + 0.5f - d.cy;
    return dx * dx + dy * dy <= d.r * d.r;
  };
  // The stage as drawn, and drawn again without the background behind the switches.
  auto drawnAndBare = [&](const std::string& name) {
    auto drawn = picture(name);
    Global::img_back->visible = false;
    auto bare = picture(name + "_bare");
    Global::img_back->visible = true;
    return std::pair{drawn, bare};
  };
  auto check = [&](const Disc& d, const std::pair<eng::PixelBuffer, eng::PixelBuffer>& px, bool off) {
    SCOPED_TRACE(std::string(d.name) + (off ? " off" : " on"));
    const auto& [drawn, bare] = px;
    int pixels = 0, seeThrough = 0, red = 0;
    int x0 = 800, x1 = -1, y0 = 480, y1 = -1;
    for (int y = static_cast<int>(d.cy - d.r); y <= static_cast<int>(d.cy + d.r); ++y)
      for (int x = static_cast<int>(d.cx - d.r); x <= static_cast<int>(d.cx + d.r); ++x) {
        if (!inDisc(d, x, y)) continue;
        ++pixels;
        const size_t i = (static_cast<size_t>(y) * drawn.width + x) * 4;
        if (!std::equal(&drawn.rgba[i], &drawn.rgba[i] + 3, &bare.rgba[i])) ++seeThrough;
        if (countNear(drawn, {static_cast<float>(x), static_cast<float>(y), 1, 1}, SLASH_RED) == 1) {
          ++red;
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
    ASSERT_GT(pixels, 0);
    EXPECT_EQ(seeThrough, 0) << "of " << pixels << " pixels of the disc, these show what lies behind it";
    if (!off) {
      EXPECT_EQ(red, 0) << "a switch that is on is not crossed out";
      return;
    }
    EXPECT_GE(red * 100, pixels * 8) << "the slash: " << red << " of " << pixels << " pixels";
    if (red > 0) {
      // Across the disc, not a dot in it: its red reaches over most of the disc both ways.
      EXPECT_GE(x1 - x0 + 1, 1.2f * d.r) << "the slash's width";
      EXPECT_GE(y1 - y0 + 1, 1.2f * d.r) << "the slash's height";
    }
  };

  const auto on = drawnAndBare("title_switches_on");
  for (const auto& d : discs) check(d, on, false);
  for (const auto& d : discs) tapOn(d.button);
  ASSERT_FALSE(Global::so->sound());
  ASSERT_FALSE(Global::so->effect());
  for (const auto& d : discs) EXPECT_FALSE(d.button->enabled) << d.name << ": off is the disabled button";
  const auto off = drawnAndBare("title_switches_off");
  for (const auto& d : discs) check(d, off, true);
}

TEST_F(TitleScreen, ARunWithMusicStoredOffStartsSilentWithTheSpeakerOff) {
  writeSave("sound=false\n");
  startAtTitle();
  EXPECT_FALSE(game->sounds().played("bgm_title"));
  EXPECT_FALSE(title().btn_speaker->enabled);
  EXPECT_TRUE(title().btn_effect->enabled);
  EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_TITLE);
}

TEST_F(TitleScreen, LevelSelectButtonOpensOnlyOnceRoomOneHasBeenEntered) {
  struct Case {
    int stage;
    bool effect;
    int status;
    int clicks;
  };
  // The limit lies between stage 0 and stage 1. At stage 0 the tap still clicks when effects are
  // on, but the status stays 61 instead of becoming 62.
  const Case cases[] = {{0, true, 61, 1}, {0, false, 61, 0}, {1, true, 62, 1}, {17, false, 62, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.effect ? " effects on" : " effects off"));
    TearDown();
    SetUp();
    writeSave("stage=" + std::to_string(c.stage) + "\neffect=" + (c.effect ? "true" : "false") + "\n");
    startAtTitle();
    game->sounds().clear();
    tapOn(title().btn_load);
    EXPECT_EQ(Global_STATUS::STATUS, c.status);
    EXPECT_EQ(count("play", "sound_btn"), c.clicks);
    EXPECT_EQ(onRoot(title().btn_start), c.status == 61);
    // The handler is registered on the root state under the title's pointer, so taking the title's
    // pieces off the screen does not by itself remove it.
    EXPECT_EQ(Global::_game->has<&Title::touch_event>(eng::EventType::Touch, Global::_title.get()), c.status == 61)
        << "the title's handler goes with the title";
  }
}

TEST_F(TitleScreen, ButtonsActOnTheEndOfATouchThatBeganOnThem) {
  startAtTitle();
  game->sounds().clear();
  auto p = centre(title().btn_credit);
  game->down(p.x, p.y);
  // Two frames pass so that anything the begin had merely delayed would show up here.
  game->frames(2);
  EXPECT_EQ(Global_STATUS::STATUS, 61) << "nothing yet on the begin";
  // The button is fixed when the touch begins, so moving away does not cancel it.
  game->move(100, 100);
  game->up(100, 100);  // ends elsewhere: the touch still belongs to the credits button
  EXPECT_EQ(Global_STATUS::STATUS, 63);
  EXPECT_TRUE(game->sounds().calls.empty()) << "the credits button plays no sound";
  for (auto& o : nine()) EXPECT_FALSE(onRoot(o));

  // Back on the title, a touch that began on the background does nothing when it ends on a button.
  tapOn(Global::_credit->btn_main);
  // The rest of the test needs the title back, so a failure here ends it.
  ASSERT_EQ(Global_STATUS::STATUS, 61);
  auto s = centre(title().btn_start);
  // This point lies left of the main buttons, which start at x 550, and above the bottom row at y
  // 360.
  game->down(400, 300);
  game->move(s.x, s.y);
  game->up(s.x, s.y);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_TRUE(onRoot(title().btn_start));
}

TEST_F(TitleScreen, StartHidesTheBannerAndBeginsTheIntroWithoutLoweringProgress) {
  // A stage above zero makes it visible if starting the intro were to reset or lower the progress.
  writeSave("stage=9\n");
  startAtTitle();
  // The banner has to be up first, or its being hidden afterwards would prove nothing. Clearing
  // the calls then ties "banner:hide" to the start button.
  Global::_game->Show_Banner(1);
  game->fakes().second->calls.clear();
  game->sounds().clear();
  tapOn(title().btn_start);
  EXPECT_EQ(Global_STATUS::STATUS, Global_STATUS::STATUS_INTRO);
  EXPECT_TRUE(Global::_intro->shown());
  EXPECT_FALSE(game->fakes().second->banner);
  EXPECT_NE(std::find(game->fakes().second->calls.begin(), game->fakes().second->calls.end(), "banner:hide"),
            game->fakes().second->calls.end());
  EXPECT_EQ(count("play", "sound_btn"), 0) << "the start button plays no click";
  EXPECT_EQ(Global::so->stage(), 9);
  for (auto& o : nine()) EXPECT_FALSE(onRoot(o));
}

TEST_F(TitleScreen, PagesAndShareSheetGoToTheSettingsAddresses) {
  startAtTitle();
  const auto& settings = eng::Settings::get();
  auto& fakes = game->fakes();
  // Two empty addresses would compare equal below without proving anything, so both must be set.
  ASSERT_FALSE(settings.socialPage.empty());
  ASSERT_FALSE(settings.storePage.empty());

  tapOn(title().btn_face);
  tapOn(title().btn_star);
  // Comparing the whole list also checks the order and that no other page was opened.
  EXPECT_EQ(fakes.device->pages, (std::vector<std::string>{settings.socialPage, settings.storePage}));

  tapOn(title().btn_share);
  // The shared entry is recorded as one string divided by bars. Its first part is empty and its
  // last is the store page that the star button opens.
  EXPECT_EQ(fakes.share->shared, (std::vector<std::string>{"|Quillbrook Games|" + settings.storePage}));

  // A share sheet that fails is ignored: the title stays and keeps working.
  fakes.share->ok = false;
  tapOn(title().btn_share);
  // The fake records the attempt even when it reports failure, so the count still rises to two.
  EXPECT_EQ(fakes.share->shared.size(), 2u);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  EXPECT_TRUE(onRoot(title().btn_share));
  tapOn(title().btn_star);
  EXPECT_EQ(fakes.device->pages.size(), 3u);
}

// Coming back from the credits or the level select leaves the title music running; coming back
// from a room (or the ending) stops everything and starts it again, when the music is on.
TEST_F(TitleScreen, TitleMusicRestartsOnlyWhenComingBackFromAnotherMusic) {
  struct Case {
    const char* name;
    int soundStatus;
    bool music;
    int stopAlls, starts;
  };
  const Case cases[] = {
      {"from the credits or level select", Global_STATUS::SOUND_TITLE, true, 0, 0},
      {"from a room", Global_STATUS::SOUND_STAGE, true, 1, 1},
      {"from the ending", Global_STATUS::SOUND_DIE, true, 1, 1},
      {"from a room, music off", Global_STATUS::SOUND_STAGE, false, 1, 0},
  };
  // All cases share one run. Each takes the title down, sets the globals as another screen would
  // leave them, and shows the title again.
  startAtTitle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    title().remove_title();
    // With the status at 0, the 61 checked below can only come from init_title().
    Global_STATUS::STATUS = 0;
    Global_STATUS::SOUND_STATUS = c.soundStatus;
    Global::so->setSound(c.music);
    game->sounds().clear();
    title().init_title();
    EXPECT_EQ(Global_STATUS::STATUS, 61);
    EXPECT_EQ(Global_STATUS::SOUND_STATUS, Global_STATUS::SOUND_TITLE);
    // With the music off, coming from a room still stops every sound, but nothing is started: one
    // stopAll and no play.
    EXPECT_EQ(count("stopAll"), c.stopAlls);
    EXPECT_EQ(count("play", "bgm_title"), c.starts);
    EXPECT_EQ(title().btn_speaker->enabled, c.music);
  }
}

TEST_F(TitleScreen, CreditsRoundTripKeepsTheMusicWithoutARestart) {
  startAtTitle();
  game->sounds().clear();
  tapOn(title().btn_credit);
  game->wait(500);
  tapOn(Global::_credit->btn_main);
  EXPECT_EQ(Global_STATUS::STATUS, 61);
  // An empty record rules out both a stop and a restart, and the next check shows that the music
  // is still running.
  EXPECT_TRUE(game->sounds().calls.empty());
  EXPECT_TRUE(game->sounds().isPlaying("bgm_title"));
  EXPECT_TRUE(Global::_game->has<&Title::touch_event>(eng::EventType::Touch, Global::_title.get()));
}

}  // namespace
