// The scriptable stand-ins that tests and the replay tool install in place of the device, the two
// ad networks and the share sheet.
#include <gtest/gtest.h>

#include "services/services.h"

using Calls = std::vector<std::string>;

TEST(FakeFirstAdNetwork, ShowsOnlyWhenReadyAndCompletesAtOnce) {
  struct Case {
    bool ready, handler;
    int shows, completed;
  };
  const Case cases[] = {
      {true, true, 1, 1},
      {false, true, 0, 0},
      {true, false, 1, 0},  // no handler subscribed: still counted, nothing to call
      {false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ready " << c.ready << " handler " << c.handler);
    eng::FakeFirstAdNetwork net;
    net.ready = c.ready;
    // The -1 can't be mistaken for a count, so a handler that saw 0 shows is told apart from one
    // that never ran.
    int completed = 0, showsSeenInHandler = -1;
    if (c.handler)
      net.onCompleted = [&] {
        ++completed;
        showsSeenInHandler = net.shows;
      };
    net.show();
    EXPECT_EQ(net.shows, c.shows);
    EXPECT_EQ(completed, c.completed) << "completed fires during show(), not later";
    if (c.completed) {
      EXPECT_EQ(showsSeenInHandler, 1) << "the show is counted before it completes";
    }
    EXPECT_EQ(net.isReady(), c.ready) << "showing does not change readiness";
  }
}

TEST(FakeFirstAdNetwork, SetupKeepsTheIdAndReportsTheScriptedResult) {
  for (bool ok : {true, false}) {
    eng::FakeFirstAdNetwork net;
    net.setupOk = ok;
    EXPECT_EQ(net.setup("3417265"), ok);
    EXPECT_EQ(net.gameId, "3417265");
  }
}

// Both rows expect the show on record, but only the ready one expects events and a counted show.
// The ready row then goes on to a second show, in which readiness changes while the events are
// being delivered.
TEST(FakeSecondAdNetwork, RewardedVideoReportsRewardedThenClosed) {
  struct Case {
    bool ready;
    Calls events;
    int shows;
  };
  const Case cases[] = {
      {true, {"rewarded", "closed"}, 1},
      {false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ready " << c.ready);
    eng::FakeSecondAdNetwork net;
    net.rewardedIsReady = c.ready;
    Calls events;
    net.onRewarded = [&] {
      events.push_back("rewarded");
      // This exact match holds for the first show alone. A second show makes the list two entries
      // long, so this handler has to be replaced before then.
      EXPECT_EQ(net.calls, Calls{"rewarded:show"}) << "the call is on record before its events";
    };
    net.onClosed = [&] {
      events.push_back("closed");
      // What the game does on close: ask for a new video when none is ready.
      if (!net.rewardedReady()) net.cacheRewarded("tr-rewarded-unit");
    };
    EXPECT_EQ(net.rewardedReady(), c.ready);
    net.showRewarded();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(net.rewardedShows, c.shows);
    EXPECT_EQ(net.calls, Calls{"rewarded:show"}) << "ready stays as scripted, so close does not re-cache";

    // Once the script says the video is used up, the close handler's re-cache shows in order.
    if (c.ready) {
      // Clearing readiness inside the rewarded handler puts the change between the two events. The
      // close handler, still the one set above, then finds rewardedReady() false and caches, so
      // the record gains a second rewarded:show followed by rewarded:cache. The close must come
      // even though the video is no longer ready by then.
      net.onRewarded = [&] {
        events.push_back("rewarded");
        net.rewardedIsReady = false;
      };
      events.clear();
      net.showRewarded();
      EXPECT_EQ(events, (Calls{"rewarded", "closed"}));
      EXPECT_EQ(net.calls, (Calls{"rewarded:show", "rewarded:show", "rewarded:cache"}));
      EXPECT_EQ(net.rewardedUnit, "tr-rewarded-unit");
      EXPECT_EQ(net.rewardedCaches, 1);
    }
  }
}

// The fake has to keep the running function alive until it returns, for example by calling a copy,
// and must not use onRewarded afterwards as if it were still set.
TEST(FakeSecondAdNetwork, AHandlerThatUnsubscribesItselfDoesNotStopTheClose) {
  eng::FakeSecondAdNetwork net;
  net.rewardedIsReady = true;
  Calls events;
  // A capture too big for the function's inline buffer, so dropping the handler frees it.
  std::string label = "rewarded (a label long enough to live on the heap)";
  net.onRewarded = [&net, &events, label] {
    net.onRewarded = nullptr;  // destroys the function that is running
    // Reads the captured label after the member was cleared. If the clearing had freed the
    // capture, this would read freed memory. The first eight characters are the word rewarded.
    events.push_back(label.substr(0, 8));
  };
  net.onClosed = [&] { events.push_back("closed"); };
  net.showRewarded();
  // The second show finds no rewarded handler, so it adds just closed: three events in all from
  // two shows.
  net.showRewarded();
  EXPECT_EQ(events, (Calls{"rewarded", "closed", "closed"}));
}

// Each row runs a script of calls on a new fake and compares the whole record, the banner state
// and the four counters. The counters differ in what they count: an interstitial show counts even
// when none is ready, while a rewarded show that is not ready is recorded in calls but leaves
// rewardedShows at 0.
TEST(FakeSecondAdNetwork, RecordsEveryCallInOrderWithItsCounters) {
  struct Case {
    const char* name;
    bool interstitialReady;
    std::function<void(eng::FakeSecondAdNetwork&)> script;
    Calls calls;
    bool banner;
    int interstitialShows, interstitialCaches, rewardedShows, rewardedCaches;
  };
  const Case cases[] = {
      {"start-up: ids, cache both, banner shown and hidden at once", false,
       [](eng::FakeSecondAdNetwork& n) {
         n.setUnitIds("tr-banner-unit", "tr-interstitial-unit");
         n.cacheInterstitial();
         n.cacheRewarded("tr-rewarded-unit");
         n.showBanner();
         n.hideBanner();
       },
       {"units:tr-banner-unit,tr-interstitial-unit", "interstitial:cache", "rewarded:cache", "banner:show",
        "banner:hide"},
       false, 0, 1, 0, 1},
      {"interstitial shown without asking, not ready", false,
       [](eng::FakeSecondAdNetwork& n) { n.showInterstitial(); },
       {"interstitial:show"}, false, 1, 0, 0, 0},
      {"interstitial shown when ready", true,
       [](eng::FakeSecondAdNetwork& n) {
         n.showInterstitial();
         n.showInterstitial();
       },
       {"interstitial:show", "interstitial:show"}, false, 2, 0, 0, 0},
      {"rewarded asked for while none is ready", false,
       [](eng::FakeSecondAdNetwork& n) { n.showRewarded(); },
       {"rewarded:show"}, false, 0, 0, 0, 0},
      {"banner left up", false,
       [](eng::FakeSecondAdNetwork& n) {
         n.hideBanner();
         n.showBanner();
         n.showBanner();
       },
       {"banner:hide", "banner:show", "banner:show"}, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::FakeSecondAdNetwork net;
    net.interstitialIsReady = c.interstitialReady;
    c.script(net);
    EXPECT_EQ(net.calls, c.calls);
    EXPECT_EQ(net.bannerShown(), c.banner);
    EXPECT_EQ(net.interstitialShows, c.interstitialShows);
    EXPECT_EQ(net.interstitialCaches, c.interstitialCaches);
    EXPECT_EQ(net.rewardedShows, c.rewardedShows);
    EXPECT_EQ(net.rewardedCaches, c.rewardedCaches);
    EXPECT_EQ(net.interstitialReady(), c.interstitialReady) << "caching and showing leave readiness to the script";
    EXPECT_FALSE(net.rewardedReady());
  }
  eng::FakeSecondAdNetwork net;
  net.setUnitIds("b", "i");
  EXPECT_EQ(net.bannerUnit, "b");
  EXPECT_EQ(net.interstitialUnit, "i");
}

TEST(FakeDevice, OpenPageRecordsEveryUrlAndAcceptsOnlyWebPages) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://store.example.com/apps/thirty-rooms", true},
      {"http://social.example.com/x", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {" https://example.com", false},
      {"", false},
  };
  // One device serves all the rows, so pages grows across them and ends with ten entries, the
  // refused addresses and the empty one included.
  eng::FakeDevice dev;
  Calls expected;
  for (const Case& c : cases) {
    EXPECT_EQ(dev.openPage(c.url), c.opened) << c.url;
    expected.push_back(c.url);
  }
  EXPECT_EQ(dev.pages, expected);
}

TEST(FakeDevice, KeepsWhatTheGameAsked) {
  eng::FakeDevice dev;
  EXPECT_FALSE(dev.awake);
  dev.keepAwake(true);
  EXPECT_TRUE(dev.awake);
  dev.keepAwake(false);
  EXPECT_FALSE(dev.awake);
  EXPECT_TRUE(dev.requestFullScreen());
  dev.fullScreenOk = false;
  EXPECT_FALSE(dev.requestFullScreen());
  EXPECT_FALSE(dev.exitCode.has_value());
  // The fake notes the code and returns, so the test process lives on. An optional is needed
  // because 0 is a real exit code and must differ from no exit at all.
  dev.exit(0);
  EXPECT_EQ(dev.exitCode, std::optional<int>(0));
}

TEST(FakeShareSheet, RecordsMessageTextAndLinkAndReportsTheScriptedResult) {
  for (bool ok : {true, false}) {
    eng::FakeShareSheet sheet;
    sheet.ok = ok;
    EXPECT_EQ(sheet.share("방 탈출 성공!", "서른 개의 방", "https://store.example.com/apps/thirty-rooms"), ok);
    EXPECT_EQ(sheet.share("", "", ""), ok);
    // Each share is one entry with its three parts joined by bars, so three empty parts still
    // leave two bars. Refused shares are recorded as well.
    EXPECT_EQ(sheet.shared,
              (Calls{"방 탈출 성공!|서른 개의 방|https://store.example.com/apps/thirty-rooms", "||"}));
  }
}

TEST(Services, InstallFakesPutsFreshFakesInTheOneHolder) {
  eng::Services* holder = &eng::Services::get();
  eng::Fakes a = eng::installFakes();
  EXPECT_EQ(&eng::Services::get(), holder);
  EXPECT_EQ(holder->device, a.device);
  EXPECT_EQ(holder->first, a.first);
  EXPECT_EQ(holder->second, a.second);
  EXPECT_EQ(holder->share, a.share);
  a.second->rewardedIsReady = true;

  // The first set is still read after this second install, so installing must replace what the
  // holder points to without destroying the earlier fakes.
  eng::Fakes b = eng::installFakes();
  EXPECT_NE(b.second, a.second) << "each install starts from a clean script";
  EXPECT_EQ(holder->second, b.second);
  EXPECT_FALSE(holder->second->rewardedReady());
  holder->second->showBanner();
  EXPECT_EQ(b.second->calls, Calls{"banner:show"});
  EXPECT_TRUE(a.second->calls.empty());
}

TEST(Settings, EveryBuildSettingHasAValue) {
  const eng::Settings& s = eng::Settings::get();
  EXPECT_EQ(&s, &eng::Settings::get());
  for (const std::string* v : {&s.firstGameId, &s.secondBannerUnit, &s.secondInterstitialUnit,
                               &s.secondRewardedUnit, &s.socialPage, &s.storePage})
    EXPECT_FALSE(v->empty());
  for (const std::string* page : {&s.socialPage, &s.storePage}) {
    // The fake device's own address check serves as the test for a web page, so a setting without
    // an http or https scheme fails here.
    eng::FakeDevice dev;
    EXPECT_TRUE(dev.openPage(*page)) << *page << " must be a web page";
  }
}
