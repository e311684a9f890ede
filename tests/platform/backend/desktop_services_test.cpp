// The desktop stand-ins: web addresses only, the browser launcher without a shell, exit, the ad
// overlay (banner, videos that block touches and report on the virtual clock) and the share sheet.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend_support.h"
#include "core/engine.h"
#include "headless/headless.h"
#include "sdl/desktop_services.h"

using namespace backend_test;
using namespace eng::sdl;
namespace fs = std::filesystem;

namespace {

// ---- Web addresses -----------------------------------------------------------------------------

struct UrlCase {
  // Becomes the last part of the test's name through the lambda at the end of the instantiation,
  // so it must be unique and hold only letters, digits and underscores.
  const char* name;
  const char* url;
  bool ok;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// UrlCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class WebUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(WebUrl, OnlyHttpAndHttps) { EXPECT_EQ(isWebUrl(GetParam().url), GetParam().ok) << GetParam().url; }

// The refused rows differ from a good address in one respect each where they can: "leading_space"
// is a valid address after its first character, so the scheme has to match from the very start,
// and "nothing_after_the_scheme" shows that the scheme alone is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, WebUrl,
                         ::testing::Values(UrlCase{"https", "https://store.example.com/apps/thirty-rooms", true},
                                           UrlCase{"http", "http://example.com", true},
                                           UrlCase{"upper_case_scheme", "HTTPS://EXAMPLE.COM/A?b=1&c=2", true},
                                           UrlCase{"nothing_after_the_scheme", "https://", false},
                                           UrlCase{"one_slash", "http:/example.com", false},
                                           UrlCase{"file", "file:///etc/passwd", false},
                                           UrlCase{"javascript", "javascript:alert(1)", false},
                                           UrlCase{"ftp", "ftp://example.com", false},
                                           UrlCase{"an_option", "--help", false},
                                           UrlCase{"empty", "", false},
                                           UrlCase{"space", "https://example.com/a b", false},
                                           UrlCase{"line_break", "https://example.com/\nrm", false},
                                           UrlCase{"leading_space", " https://example.com", false}),
                         [](const ::testing::TestParamInfo<UrlCase>& i) { return std::string(i.param.name); });

// ---- The device --------------------------------------------------------------------------------

class DeviceOpenPage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = freshTestDir();
    log_ = dir_ / "args.txt";
    // A stand-in browser launcher that writes each argument it gets on a line of its own.
    recorder_ = dir_ / "record-args";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before anything runs it. The log path is put between single quotes in the script and so must
    // not contain one itself.
    std::ofstream(recorder_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_.string()
                             << "'; done\n";
    // A file made by ofstream has no execute permission, and the script could not be started as a
    // program without it.
    fs::permissions(recorder_, fs::perms::owner_all);
    device_.opener = recorder_.string();
  }
  // The launcher runs on its own; wait (a few seconds at most) until it has written its line.
  std::string recorded() {
    // 200 tries of 20 ms give up after about 4 seconds; the loop ends early as soon as the file
    // exists.
    for (int i = 0; i < 200 && !fs::exists(log_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The shell's >> creates the file before printf writes into it, and each further argument is
    // appended separately, so the file existing does not yet mean that it is complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(log_);
    std::stringstream ss;
    ss << in.rdbuf();
    // If the launcher never wrote, the file does not open and this is an empty string, so the
    // caller's comparison fails instead of the test hanging.
    return ss.str();
  }
  fs::path dir_, log_, recorder_;
  DesktopDevice device_;
};

// The address reaches the launcher as one argument, exactly, and nothing in it runs.
TEST_F(DeviceOpenPage, AddressIsOneArgumentAndNeverACommand) {
  fs::path pwned = dir_ / "pwned";
  // A space would make isWebUrl refuse the address, so ${IFS} takes its place: a shell would
  // expand it to a separator and run touch on the marker file. Both forms of command substitution
  // are present, and the loose separators at the end would split a command line.
  std::string url = "https://example.com/a?b=1&c=$(touch${IFS}" + pwned.string() + ");`touch${IFS}" +
                    pwned.string() + "`;|&";
  // The address has to pass the check first. If it were refused, the launcher would never start
  // and the absent marker file would prove nothing.
  ASSERT_TRUE(isWebUrl(url));
  ASSERT_TRUE(device_.openPage(url));
  // The recorder writes one line per argument, so the address followed by a single line break
  // means exactly one argument; an address split in two would give two lines.
  EXPECT_EQ(recorded(), url + "\n");
  EXPECT_FALSE(fs::exists(pwned));
  device_.reap();
}

// The game ignores SIGPIPE for itself; the browser it starts gets the default back, as from a
// shell, or a pipeline of its own would run on past a reader that went away.
TEST_F(DeviceOpenPage, TheLauncherStartsWithSigpipeAtItsDefault) {
  // Truncating keeps the file's permissions, so the new script can still be executed. $$ is the
  // shell's own process number, so grep reads the signal mask of the launcher and not that of
  // grep.
  std::ofstream(recorder_, std::ios::trunc) << "#!/bin/sh\ngrep '^SigIgn:' /proc/$$/status >> '" << log_.string()
                                             << "'\n";
  // An ignored signal stays ignored across exec, so the launcher would inherit this setting unless
  // openPage puts the default back.
  auto before = signal(SIGPIPE, SIG_IGN);
  const bool started = device_.openPage("https://example.com");
  // The setting belongs to the whole test program, so it is restored before the first ASSERT,
  // which could leave the test early.
  signal(SIGPIPE, before);
  ASSERT_TRUE(started);
  std::string line = recorded();
  // Also guards the next line: with an empty log, substr(7) would throw instead of giving a
  // readable failure.
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  // The 7 characters of "SigIgn:" are skipped, stoull passes over the white space after them, and
  // the mask is read as hexadecimal.
  const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  // Signal n is bit n - 1 of the mask. SIGPIPE is 13 on Linux, so the bit tested is 0x1000.
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << "the launcher ignores SIGPIPE: " << line;
  device_.reap();
}

TEST_F(DeviceOpenPage, OtherSchemesNeverStartTheLauncher) {
  EXPECT_FALSE(device_.openPage("file:///etc/passwd"));
  EXPECT_FALSE(device_.openPage("-version"));
  // There is no event to wait for when nothing should happen, so a launcher started by mistake
  // gets this long to leave its log.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(DeviceOpenPage, MissingLauncherIsAFailure) {
  // A path inside the test's own fresh folder is certain not to exist, whatever is installed on
  // the machine.
  device_.opener = (dir_ / "no-such-launcher").string();
  EXPECT_FALSE(device_.openPage("https://example.com"));
}

TEST(DesktopDevice, ExitIsRequestedWithItsCode) {
  DesktopDevice d;
  EXPECT_FALSE(d.exitRequested());
  d.exit(3);
  EXPECT_TRUE(d.exitRequested());
  EXPECT_EQ(d.exitCode(), 3);
}

TEST(DesktopDevice, WithoutAWindowFullScreenFails) {
  DesktopDevice d;
  EXPECT_FALSE(d.requestFullScreen());
  EXPECT_FALSE(d.toggleFullScreen());  // does nothing
  EXPECT_FALSE(d.fullScreen());
  // The wish to stay awake is remembered even though there is no window.
  d.keepAwake(true);
  EXPECT_TRUE(d.awake());
}

// ---- The ad overlay ----------------------------------------------------------------------------

// A stage with a game layer under the overlay that counts the touches it hears.
class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::engine().reset();
    // Without a content folder in the environment the working directory is used, so these tests do
    // not need the build's content to run.
    headless_ = std::make_unique<eng::Headless>(contentDir().value_or("."));
    stage_ = std::make_shared<eng::Stage>(800, 480);
    stage_->color = 0x000000;
    game_ = eng::Quad::make(800, 480, 0x000000);
    stage_->addChild(game_);
    // Both listeners have the same owner, so the address of a tag of its own is the second half of
    // each one's key and tells them apart.
    game_->addEventListener(eng::EventType::Touch, {this, &gameTag}, [this](eng::Event& e) {
      if (static_cast<eng::TouchEvent&>(e).phase == eng::TouchPhase::Began) ++gameTouches_;
    });
    // Counts every phase, unlike the game layer's listener, so a count of zero means that not even
    // the end of a touch got through.
    stage_->addEventListener(eng::EventType::Touch, {this, &stageTag}, [this](eng::Event&) { ++stageTouches_; });
    overlay_ = AdOverlay::make();
    first_ = std::make_shared<DesktopFirstAdNetwork>(overlay_);
    second_ = std::make_shared<DesktopSecondAdNetwork>(overlay_);
    overlay_->raise(*stage_);
  }
  void TearDown() override { eng::engine().reset(); }
  // Raises the overlay first, so that it lies above anything a test has added since, then makes a
  // whole touch at one point.
  void tap(float x, float y) {
    overlay_->raise(*stage_);
    stage_->touchDown(x, y);
    stage_->touchUp(x, y);
  }
  // Moves the virtual clock in steps of at most 10 ms, the last one carrying the rest:
  // advance(999) makes 99 steps of 10 and one of 9, so the total is exact and the tests can check
  // either side of a millisecond.
  void advance(double ms) {
    for (double t = 0; t < ms; t += 10) eng::engine().advance(std::min(10.0, ms - t));
  }
  static inline const char gameTag = 0, stageTag = 0;
  std::unique_ptr<eng::Headless> headless_;
  std::shared_ptr<eng::Stage> stage_;
  std::shared_ptr<eng::Quad> game_;
  std::shared_ptr<AdOverlay> overlay_;
  std::shared_ptr<DesktopFirstAdNetwork> first_;
  std::shared_ptr<DesktopSecondAdNetwork> second_;
  int gameTouches_ = 0, stageTouches_ = 0;
};

TEST_F(AdOverlayTest, StaysOnTopOfWhatTheGameAdds) {
  auto popup = eng::Quad::make(10, 10);
  stage_->addChild(popup);
  EXPECT_NE(stage_->childAt(stage_->numChildren() - 1), overlay_->root());
  overlay_->raise(*stage_);
  EXPECT_EQ(stage_->childAt(stage_->numChildren() - 1), overlay_->root());
  size_t n = stage_->numChildren();
  overlay_->raise(*stage_);
  EXPECT_EQ(stage_->numChildren(), n) << "raising twice adds nothing";
}

TEST_F(AdOverlayTest, BannerIsA300By250PanelAtTheMiddleOfTheRightEdge) {
  EXPECT_FALSE(second_->bannerShown());
  second_->showBanner();
  EXPECT_TRUE(second_->bannerShown());
  // The panel's place follows from its size: x starts at 800 - 300 = 500 and y at (480 - 250) / 2
  // = 115. The probes sit at the middle of each side, away from the corners.
  eng::PixelBuffer px = headless_->renderPixels(*stage_);
  // Its edges (x 500..799, y 115..364; the corners are rounded), the game's black beyond.
  EXPECT_FALSE(near(at(px, 501, 240), 0x000000, 10));
  EXPECT_FALSE(near(at(px, 799, 240), 0x000000, 10));
  EXPECT_FALSE(near(at(px, 650, 116), 0x000000, 10));
  EXPECT_FALSE(near(at(px, 650, 363), 0x000000, 10));
  EXPECT_FALSE(near(at(px, 650, 240), 0x000000, 10));
  // Just outside the panel the tolerance is 0, so even a faint shadow or blended edge reaching
  // these points would fail.
  EXPECT_TRUE(near(at(px, 497, 240), 0x000000, 0));
  EXPECT_TRUE(near(at(px, 650, 111), 0x000000, 0));
  EXPECT_TRUE(near(at(px, 650, 369), 0x000000, 0));
  // It takes its own touches; the rest of the screen stays the game's.
  tap(650, 240);
  EXPECT_EQ(gameTouches_, 0);
  tap(200, 240);
  EXPECT_EQ(gameTouches_, 1);
  second_->hideBanner();
  EXPECT_FALSE(second_->bannerShown());
  px = headless_->renderPixels(*stage_);
  EXPECT_TRUE(near(at(px, 650, 240), 0x000000, 0));
  tap(650, 240);
  EXPECT_EQ(gameTouches_, 2);
}

TEST_F(AdOverlayTest, FirstNetworkVideoCountsDownBlocksTouchesThenCompletes) {
  int completed = 0, loaded = 0;
  first_->onCompleted = [&] { ++completed; };
  first_->onLoaded = [&] { ++loaded; };
  EXPECT_FALSE(first_->isReady()) << "not before setup";
  ASSERT_TRUE(first_->setup("3417265"));
  EXPECT_TRUE(first_->isReady());
  // Gives a report that waits on the virtual clock its chance to arrive.
  advance(1);
  EXPECT_EQ(loaded, 1);

  first_->show();
  EXPECT_TRUE(overlay_->videoPlaying());
  EXPECT_FALSE(first_->isReady()) << "one video at a time";
  EXPECT_EQ(overlay_->countdownText(), "3");
  tap(400, 240);
  tap(10, 10);
  EXPECT_EQ(gameTouches_, 0);
  EXPECT_EQ(stageTouches_, 0) << "the stage never hears a touch on the video";
  EXPECT_FALSE(near(at(headless_->renderPixels(*stage_), 10, 10), 0x000000, 5)) << "the dark layer covers the stage";

  // The text is the remaining time rounded up to whole seconds: after 999 ms, 2001 ms remain and
  // it still reads 3; after 1000 ms, 2000 remain and it reads 2.
  advance(999);
  EXPECT_EQ(overlay_->countdownText(), "3");
  advance(1);
  EXPECT_EQ(overlay_->countdownText(), "2");
  advance(1000);
  EXPECT_EQ(overlay_->countdownText(), "1");
  EXPECT_EQ(completed, 0);
  advance(1000);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(overlay_->videoPlaying());
  EXPECT_TRUE(first_->isReady()) << "the next video is ready";
  EXPECT_TRUE(near(at(headless_->renderPixels(*stage_), 10, 10), 0x000000, 0));
  tap(400, 240);
  EXPECT_EQ(gameTouches_, 1);
  // Longer than a whole video, so a second report or a video that started over would show up here.
  advance(4000);
  EXPECT_EQ(completed, 1) << "completes once";
}

TEST_F(AdOverlayTest, SecondNetworkRewardedVideoRewardsThenCloses) {
  std::vector<std::string> events;
  second_->onRewarded = [&] { events.push_back("rewarded"); };
  second_->onClosed = [&] { events.push_back("closed"); };
  EXPECT_FALSE(second_->rewardedReady());
  second_->showRewarded();  // none cached: nothing
  EXPECT_FALSE(overlay_->videoPlaying());
  second_->cacheRewarded("tr-rewarded-unit");
  EXPECT_EQ(second_->rewardedUnit, "tr-rewarded-unit");
  EXPECT_TRUE(second_->rewardedReady());
  second_->showRewarded();
  EXPECT_TRUE(overlay_->videoPlaying());
  EXPECT_FALSE(second_->rewardedReady()) << "showing uses the cached video";
  advance(2999);
  EXPECT_TRUE(events.empty());
  advance(1);
  // Both reports come within the same millisecond step, and the order matters: the reward is known
  // before the video is reported closed.
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
  // Unlike the first network, this one has no next video ready by itself; cacheRewarded has to be
  // called again.
  EXPECT_FALSE(second_->rewardedReady());
}

TEST_F(AdOverlayTest, InterstitialShowsOnlyWhenCachedAndReportsNothing) {
  int events = 0;
  // Both callbacks feed one counter, so the final zero rules out either of them.
  second_->onRewarded = [&] { ++events; };
  second_->onClosed = [&] { ++events; };
  second_->setUnitIds("banner-unit", "interstitial-unit");
  EXPECT_EQ(second_->bannerUnit, "banner-unit");
  EXPECT_EQ(second_->interstitialUnit, "interstitial-unit");
  second_->showInterstitial();
  EXPECT_FALSE(overlay_->videoPlaying());
  second_->cacheInterstitial();
  EXPECT_TRUE(second_->interstitialReady());
  second_->showInterstitial();
  EXPECT_TRUE(overlay_->videoPlaying());
  tap(400, 240);
  EXPECT_EQ(gameTouches_, 0);
  advance(3000);
  EXPECT_FALSE(overlay_->videoPlaying());
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(second_->interstitialReady());
}

TEST_F(AdOverlayTest, OneVideoAtATime) {
  int completed = 0, rewarded = 0;
  first_->onCompleted = [&] { ++completed; };
  second_->onRewarded = [&] { ++rewarded; };
  first_->setup("id");
  second_->cacheRewarded("unit");
  first_->show();
  // A cached video is not enough to be ready: the overlay must be free as well.
  EXPECT_FALSE(second_->rewardedReady());
  second_->showRewarded();  // refused while the first plays
  first_->show();
  // Time for two videos of 3000 ms one after the other, so a refused request that had been queued
  // instead would have finished by now.
  advance(6000);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_TRUE(second_->rewardedReady()) << "still cached";
}

// A network that goes away while its video plays never hears back.
TEST_F(AdOverlayTest, DroppedNetworkIsNotCalled) {
  int completed = 0;
  first_->onCompleted = [&] { ++completed; };
  first_->setup("id");
  first_->show();
  // Lets go of the fixture's reference while the overlay is still playing. The overlay ends the
  // video on its own, so the screen is freed although nobody is told.
  first_.reset();
  advance(3000);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(overlay_->videoPlaying());
}

// ---- Share sheet -------------------------------------------------------------------------------

TEST_F(AdOverlayTest, ShareCopiesMessageTextAndLinkAndNotesIt) {
  std::string copied;
  // The clipboard is passed in as a function, so the test sees the text without a real clipboard;
  // its return value tells the sheet whether the copy worked.
  DesktopShareSheet sheet(overlay_, [&](const std::string& t) {
    copied = t;
    return true;
  });
  EXPECT_TRUE(sheet.share("방 탈출!", "같이 해요", "https://store.example.com/apps/thirty-rooms"));
  EXPECT_EQ(copied, "방 탈출! 같이 해요 https://store.example.com/apps/thirty-rooms");
  EXPECT_TRUE(overlay_->noticeShown());
  EXPECT_FALSE(overlay_->noticeText().empty());
  tap(400, 430);
  EXPECT_EQ(gameTouches_, 1) << "a notice never takes touches";
  // The notice lasts 2000 ms from the share. The tap before this does not move the virtual clock,
  // so the count starts at zero here.
  advance(1999);
  EXPECT_TRUE(overlay_->noticeShown());
  advance(1);
  EXPECT_FALSE(overlay_->noticeShown());
}

TEST_F(AdOverlayTest, ShareRefusedByTheClipboardShowsNothing) {
  DesktopShareSheet sheet(overlay_, [](const std::string&) { return false; });
  // The sheet passes the clipboard's failure on to its caller, and the notice appears only after a
  // successful copy.
  EXPECT_FALSE(sheet.share("a", "b", "https://c"));
  EXPECT_FALSE(overlay_->noticeShown());
}

TEST(ShareText, EmptyPartsLeaveNoDoubleSpaces) {
  EXPECT_EQ(DesktopShareSheet::clipboardText("m", "", "https://l"), "m https://l");
  // The separator belongs between two non-empty parts, so a lone middle part gets no space before
  // or after it.
  EXPECT_EQ(DesktopShareSheet::clipboardText("", "t", ""), "t");
}

}  // namespace
