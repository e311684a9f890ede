/*
 * Implements the engine's device, ad and share interfaces with SDL, spawned processes and an
 * overlay of display objects. Both ad networks and the share sheet hold the same AdOverlay, so a
 * video started by one network makes the other not ready. A show request goes from a network to
 * the overlay, runs through one-second engine timers and returns through the callback given to
 * playVideo. Timers and callbacks hold weak pointers, which requires these objects to be owned by
 * a shared_ptr. The overlay reaches the stage only through raise(), and exit() just records a
 * request for the main loop to read.
 */
#include "sdl/desktop_services.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "core/log.h"
#include "core/spawn.h"
#include "services/stand_in_texts.h"

// POSIX leaves this declaration to the program. It hands the game's own environment to the
// launcher.
extern char** environ;

namespace eng::sdl {

namespace {
constexpr uint32_t PLUM = 0x2b1d2e;
constexpr uint32_t AMBER = 0xefa320;
// Only the address is used, paired with the object's own to form the listener's key.
const char SWALLOW_TAG = 0;

// Ads take the touches that land on them: the game under them never hears those.
void swallowTouches(DisplayObject& obj) {
  obj.addEventListener(EventType::Touch, ListenerKey{&obj, &SWALLOW_TAG}, [](Event& e) { e.stopPropagation(); });
}

std::shared_ptr<Image> roundedPanel(float w, float h, float corner, uint32_t rgb, float alpha) {
  return Image::make(Texture::fromPixels(drawRoundedRect(w, h, corner, corner, rgb, alpha)));
}
}  // namespace

bool isWebUrl(const std::string& url) {
  // substr stops at the end of a short address, so asking for 8 characters is fine on any length.
  // Folding ASCII by hand keeps the result independent of the locale.
  auto lower = [&](size_t n) {
    std::string s = url.substr(0, n);
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  size_t scheme = 0;
  if (lower(8) == "https://") scheme = 8;
  else if (lower(7) == "http://") scheme = 7;
  if (scheme == 0 || url.size() <= scheme) return false;
  // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
  // and be refused as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

// ---- AdOverlay -------------------------------------------------------------------------------

std::shared_ptr<AdOverlay> AdOverlay::make(float stageW, float stageH) {
  return std::make_shared<AdOverlay>(stageW, stageH);
}

// Builds the three layers once, all hidden; later calls only switch visibility, change texts and
// move things. The order of adding puts the video over the banner and notices over both.
AdOverlay::AdOverlay(float stageW, float stageH) {
  root_ = std::make_shared<Container>();
  root_->name = "ad-overlay";

  banner_ = std::make_shared<Container>();
  banner_->name = "ad-banner";
  banner_->addChild(roundedPanel(BANNER_W, BANNER_H, 28, PLUM, 1));
  // 292 x 242 placed at (4, 4), which leaves a plum border 4 wide on every side.
  auto inner = roundedPanel(BANNER_W - 8, BANNER_H - 8, 22, 0xf3eee4, 1);
  inner->x = inner->y = 4;
  banner_->addChild(inner);
  auto word = TextField::make(BANNER_W, 120, standin::BANNER_WORD, "", 64, PLUM, true);
  word->y = 45;
  banner_->addChild(word);
  auto latin = TextField::make(BANNER_W, 50, standin::BANNER_TAG, "", 30, 0x7a6a80, true);
  latin->y = 160;
  banner_->addChild(latin);
  banner_->visible = false;
  swallowTouches(*banner_);
  root_->addChild(banner_);

  video_ = std::make_shared<Container>();
  video_->name = "ad-video";
  videoBack_ = Quad::make(stageW, stageH, 0x120d1c);
  videoBack_->alpha = 0.94f;
  video_->addChild(videoBack_);
  videoCaption_ = TextField::make(stageW, 60, "", "", 34, 0xffffff, true);
  countdown_ = TextField::make(stageW, 110, "", "", 88, AMBER, true);
  videoHint_ = TextField::make(stageW, 40, standin::VIDEO_HINT, "", 20, 0xb8aec4, true);
  video_->addChild(videoCaption_);
  video_->addChild(countdown_);
  video_->addChild(videoHint_);
  video_->visible = false;
  swallowTouches(*video_);
  root_->addChild(video_);

  notice_ = std::make_shared<Container>();
  notice_->name = "ad-notice";
  noticeBack_ = roundedPanel(480, 56, 28, PLUM, 0.92f);
  noticeText_ = TextField::make(480, 56, "", "", 22, 0xffffff, true);
  notice_->addChild(noticeBack_);
  notice_->addChild(noticeText_);
  notice_->visible = false;
  notice_->touchable = false;  // a notice never gets in the way
  root_->addChild(notice_);

  layout(stageW, stageH);
}

AdOverlay::~AdOverlay() {
  clearTimeout(videoTimer_);
  clearTimeout(noticeTimer_);
}

// For 800 x 480 the banner lands at (500, 115), the caption at y 120, the countdown at 180, the
// hint at 310 and the notice at (160, 384), 40 above the bottom edge. The stored size lets raise()
// skip this until the stage changes.
void AdOverlay::layout(float w, float h) {
  w_ = w;
  h_ = h;
  banner_->x = w - BANNER_W;
  banner_->y = (h - BANNER_H) / 2;
  videoBack_->setSize(w, h);
  videoCaption_->setBoxSize(w, 60);
  videoCaption_->y = h / 2 - 120;
  countdown_->setBoxSize(w, 110);
  countdown_->y = h / 2 - 60;
  videoHint_->setBoxSize(w, 40);
  videoHint_->y = h / 2 + 70;
  notice_->x = (w - 480) / 2;
  notice_->y = h - 96;
}

void AdOverlay::raise(Stage& stage) {
  if (stage.stageWidth != w_ || stage.stageHeight != h_) layout(stage.stageWidth, stage.stageHeight);
  size_t n = stage.numChildren();
  // Runs for each event and each frame, so nothing is added when the overlay is already the last
  // child. The test for 0 comes before childAt because n is unsigned and n - 1 would wrap.
  if (root_->parent() != &stage || n == 0 || stage.childAt(n - 1) != root_) stage.addChild(root_);
}

void AdOverlay::showBanner() { banner_->visible = true; }
void AdOverlay::hideBanner() { banner_->visible = false; }
bool AdOverlay::bannerShown() const { return banner_->visible; }

// A refused call drops its done without running it and leaves the playing video's caption and
// callback untouched.
bool AdOverlay::playVideo(const std::string& caption, std::function<void()> done) {
  if (videoPlaying()) return false;
  done_ = std::move(done);
  videoCaption_->setText(caption);
  secondsLeft_ = static_cast<int>(VIDEO_MS / 1000);
  countdown_->setText(std::to_string(secondsLeft_));
  video_->visible = true;
  videoShown_ = true;
  std::weak_ptr<AdOverlay> self = weak_from_this();
  // Each timer covers one second and tick() arms the next: "3" shows at 0 ms, "2" at 1000, "1" at
  // 2000, and the layer goes at 3000.
  videoTimer_ = setTimeout(
      [self] {
        // The locked pointer keeps the overlay alive until tick() returns, even if the video's
        // callback releases its last other owner.
        if (auto s = self.lock()) s->tick();
      },
      1000);
  return true;
}

void AdOverlay::tick() {
  // This timer has fired, so its id must not linger for the destructor to clear.
  videoTimer_ = 0;
  if (--secondsLeft_ > 0) {
    countdown_->setText(std::to_string(secondsLeft_));
    std::weak_ptr<AdOverlay> self = weak_from_this();
    videoTimer_ = setTimeout(
        [self] {
          if (auto s = self.lock()) s->tick();
        },
        1000);
    return;
  }
  endVideo();
}

// The video's state is reset before the callback runs, so the callback already sees videoPlaying()
// as false and may start another video.
void AdOverlay::endVideo() {
  video_->visible = false;
  videoShown_ = false;
  countdown_->setText("");
  // Moved to a local because the callback may call playVideo, which assigns done_ and would
  // otherwise replace the function while it runs. A moved-from std::function has no specified
  // content, hence the explicit emptying.
  auto done = std::move(done_);
  done_ = {};
  if (done) done();
}

std::string AdOverlay::countdownText() const { return videoPlaying() ? countdown_->text() : std::string(); }

void AdOverlay::notice(const std::string& text) {
  noticeText_->setText(text);
  notice_->visible = true;
  // Without this, a notice shown 1500 ms after another would vanish after 500 ms, when the first
  // one's timer fired.
  clearTimeout(noticeTimer_);
  std::weak_ptr<AdOverlay> self = weak_from_this();
  noticeTimer_ = setTimeout(
      [self] {
        if (auto s = self.lock()) {
          s->notice_->visible = false;
          s->noticeTimer_ = 0;
        }
      },
      NOTICE_MS);
}

bool AdOverlay::noticeShown() const { return notice_->visible; }
// The field keeps its text after the notice is hidden, so visibility decides the answer.
std::string AdOverlay::noticeText() const { return notice_->visible ? noticeText_->text() : std::string(); }

// ---- DesktopDevice ---------------------------------------------------------------------------

DesktopDevice::~DesktopDevice() { reap(); }

void DesktopDevice::keepAwake(bool on) {
  awake_ = on;
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool DesktopDevice::requestFullScreen() {
  if (!window_) return false;
  // Started in a window, the window is the player's choice and stays: nothing was asked of it,
  // so nothing failed. Started full screen, the window may already be.
  if (!allowFullScreen || fullScreen()) return true;
  return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

bool DesktopDevice::fullScreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test covers both full-screen modes.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool DesktopDevice::toggleFullScreen() {
  if (!window_) return false;
  // Read before the switch, since it picks both the new mode and the wording of the log line.
  const bool leaving = fullScreen();
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
  log(std::string("desktop: ") + (leaving ? "leaving full screen failed: " : "full screen failed: ") + SDL_GetError());
  return false;
}

bool DesktopDevice::openPage(const std::string& url) {
  if (!isWebUrl(url)) {
    log("openPage: not a web address, ignored: " + url);
    return false;
  }
  reap();
  std::vector<std::string> args{opener, url};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay unchanged until the spawn. The list
  // has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The game ignores SIGPIPE; the launcher starts with it at its default, as from a shell.
  posix_spawnattr_t attr;
  initSpawnWithDefaultSigpipe(attr);
  pid_t pid = 0;
  // The error number is the return value, not errno. Success means the launcher started, not that
  // a page opened.
  int rc = posix_spawnp(&pid, opener.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    log("openPage: cannot start " + opener + " (error " + std::to_string(rc) + ")");
    return false;
  }
  children_.push_back(static_cast<int>(pid));
  return true;
}

// remove_if tests each pid exactly once, which matters because a collected child cannot be waited
// for again. The destructor calls this too, and launchers still running then are left running.
void DesktopDevice::reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) {
                                   int status = 0;
                                   // WNOHANG keeps the frame from blocking. The result is 0 while
                                   // the launcher runs, its pid once it has ended and -1 on an
                                   // error such as no such child.
                                   pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
                                   return r != 0;  // finished, or not ours any more
                                 }),
                  children_.end());
}

// Returns to the caller; runDesktop leaves its loop at its next check. A second call replaces the
// code.
void DesktopDevice::exit(int code) {
  exitRequested_ = true;
  exitCode_ = code;
}

// ---- The first network -----------------------------------------------------------------------

bool DesktopFirstAdNetwork::setup(const std::string& gameId) {
  gameId_ = gameId;
  setUp_ = true;
  announceLoaded();
  return true;
}

bool DesktopFirstAdNetwork::isReady() { return setUp_ && !overlay_->videoPlaying(); }

void DesktopFirstAdNetwork::show() {
  if (!isReady()) {
    log("first ad network: no video ready");
    return;
  }
  std::weak_ptr<DesktopFirstAdNetwork> self = weak_from_this();
  overlay_->playVideo(standin::REWARDED_VIDEO, [self] {
    auto s = self.lock();
    if (!s) return;
    // The handler is copied first, so it may reassign onCompleted while it runs.
    if (auto done = s->onCompleted) done();
    s->announceLoaded();  // the next video is ready at once
  });
}

void DesktopFirstAdNetwork::announceLoaded() {
  std::weak_ptr<DesktopFirstAdNetwork> self = weak_from_this();
  // Even with no delay this goes through the engine's timers, so onLoaded is not called from
  // inside setup(). The handler is read when the timer fires, so one assigned after setup() still
  // counts.
  setTimeout(
      [self] {
        if (auto s = self.lock())
          if (auto loaded = s->onLoaded) loaded();
      },
      0);
}

// ---- The second network ----------------------------------------------------------------------

void DesktopSecondAdNetwork::setUnitIds(const std::string& b, const std::string& i) {
  bannerUnit = b;
  interstitialUnit = i;
}

void DesktopSecondAdNetwork::showBanner() { overlay_->showBanner(); }
void DesktopSecondAdNetwork::hideBanner() { overlay_->hideBanner(); }
bool DesktopSecondAdNetwork::bannerShown() const { return overlay_->bannerShown(); }

// A flag, not a count: caching twice still gives one showing.
void DesktopSecondAdNetwork::cacheInterstitial() { interstitialCached_ = true; }
bool DesktopSecondAdNetwork::interstitialReady() { return interstitialCached_ && !overlay_->videoPlaying(); }

void DesktopSecondAdNetwork::showInterstitial() {
  if (!interstitialReady()) {
    log("second ad network: no interstitial ready");
    return;
  }
  interstitialCached_ = false;
  // No callback is needed; endVideo() checks for an empty one.
  overlay_->playVideo(standin::INTERSTITIAL, {});
}

void DesktopSecondAdNetwork::cacheRewarded(const std::string& unitId) {
  rewardedUnit = unitId;
  rewardedCached_ = true;
}

bool DesktopSecondAdNetwork::rewardedReady() { return rewardedCached_ && !overlay_->videoPlaying(); }

void DesktopSecondAdNetwork::showRewarded() {
  if (!rewardedReady()) {
    log("second ad network: no rewarded video ready");
    return;
  }
  // Used up at the start, so a cacheRewarded() made during the video or from a handler below stays
  // in force.
  rewardedCached_ = false;
  std::weak_ptr<DesktopSecondAdNetwork> self = weak_from_this();
  overlay_->playVideo(standin::REWARDED_VIDEO, [self] {
    auto s = self.lock();
    if (!s) return;
    if (auto rewarded = s->onRewarded) rewarded();
    if (auto closed = s->onClosed) closed();
  });
}

// ---- Share sheet -----------------------------------------------------------------------------

DesktopShareSheet::DesktopShareSheet(std::shared_ptr<AdOverlay> overlay, Copy copy)
    : overlay_(std::move(overlay)), copy_(std::move(copy)) {
  // Tests the member because the parameter has been moved from.
  if (!copy_) {
    copy_ = [](const std::string& text) {
      if (SDL_SetClipboardText(text.c_str()) == 0) return true;
      log(std::string("share: no clipboard: ") + SDL_GetError());
      return false;
    };
  }
}

std::string DesktopShareSheet::clipboardText(const std::string& message, const std::string& defaultText,
                                             const std::string& link) {
  std::string out;
  // Empty parts add no space: "Hi", "" and "L" give "Hi L".
  for (const std::string* part : {&message, &defaultText, &link}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out;
}

bool DesktopShareSheet::share(const std::string& message, const std::string& defaultText, const std::string& link) {
  if (!copy_(clipboardText(message, defaultText, link))) {
    log("share: the clipboard refused the text");
    return false;
  }
  overlay_->notice(standin::SHARE_COPIED);
  return true;
}

// ---- Installation ----------------------------------------------------------------------------

DesktopServices installDesktopServices(SDL_Window* window) {
  DesktopServices d;
  // Made first because the networks and the share sheet take it. Its default 800 x 480 layout is
  // corrected by raise() if the stage differs.
  d.overlay = AdOverlay::make();
  d.device = std::make_shared<DesktopDevice>(window);
  d.first = std::make_shared<DesktopFirstAdNetwork>(d.overlay);
  d.second = std::make_shared<DesktopSecondAdNetwork>(d.overlay);
  d.share = std::make_shared<DesktopShareSheet>(d.overlay);
  Services& s = Services::get();
  // The registry and the returned struct share ownership, so both must let go before these objects
  // are destroyed; runDesktop clears both before SDL_Quit().
  s.device = d.device;
  s.first = d.first;
  s.second = d.second;
  s.share = d.share;
  return d;
}

}  // namespace eng::sdl
