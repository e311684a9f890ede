#pragma once
// The desktop as the game's device: keep-awake, full screen, the system browser and exit, plus
// stand-ins for the two ad networks and the share sheet. The stand-ins draw with the engine's
// own display objects in an overlay that the main loop keeps on top of the stage. All their
// timing runs on the engine's virtual clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/display.h"
#include "core/engine.h"
#include "core/stage.h"
#include "services/services.h"

struct SDL_Window;

namespace eng::sdl {

// True for an http:// or https:// address (any case) with something after the scheme and no
// spaces or control characters: the only pages the desktop hands to the browser.
bool isWebUrl(const std::string& url);

// What the stand-ins show: a banner panel, a full-screen "video" with a countdown, and short
// notices. Keep it on top with raise() before input and before drawing.
class AdOverlay : public std::enable_shared_from_this<AdOverlay> {
 public:
  static constexpr float BANNER_W = 300, BANNER_H = 250;
  static constexpr double VIDEO_MS = 3000;
  static constexpr double NOTICE_MS = 2000;

  static std::shared_ptr<AdOverlay> make(float stageW = 800, float stageH = 480);
  AdOverlay(float stageW, float stageH);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  const ContainerPtr& root() const { return root_; }
  // Puts the overlay above every other child of the stage (and lays it out for the stage's size).
  void raise(Stage& stage);

  // The banner: a 300 x 250 panel at the middle of the right edge. It takes the touches that land
  // on it, as a real banner would.
  void showBanner();
  void hideBanner();
  bool bannerShown() const;

  // A stand-in video: a dark full-screen layer with a countdown of VIDEO_MS that takes every
  // touch, then goes away and runs done. False (and nothing shown) while another one plays.
  bool playVideo(const std::string& caption, std::function<void()> done);
  bool videoPlaying() const { return videoShown_; }
  // The countdown's text now ("3", "2", "1"); empty when no video plays.
  std::string countdownText() const;

  // A short line near the bottom for NOTICE_MS; a new notice replaces the old one.
  void notice(const std::string& text);
  bool noticeShown() const;
  std::string noticeText() const;

 private:
  void layout(float w, float h);
  void tick();  // one second of the countdown
  void endVideo();

  ContainerPtr root_, banner_, video_, notice_;
  std::shared_ptr<Quad> videoBack_;
  TextFieldPtr videoCaption_, countdown_, videoHint_, noticeText_;
  std::shared_ptr<Image> noticeBack_;
  float w_ = 0, h_ = 0;
  bool videoShown_ = false;
  int secondsLeft_ = 0;
  TimerId videoTimer_ = 0, noticeTimer_ = 0;
  std::function<void()> done_;
};

class DesktopDevice : public Device {
 public:
  // window may be null (tests): full screen then fails.
  explicit DesktopDevice(SDL_Window* window = nullptr) : window_(window) {}
  ~DesktopDevice() override;
  void keepAwake(bool on) override;
  bool requestFullScreen() override;
  // Only web addresses; runs `opener URL` directly (no shell), so the address is one argument and
  // nothing in it can become a command.
  bool openPage(const std::string& url) override;
  void exit(int code) override;

  // Between the full-screen desktop mode and a window (F11); false (and a log line) when the
  // change failed. Without a window it does nothing and answers false.
  bool toggleFullScreen();
  bool fullScreen() const;
  // Collects finished browser launchers (called once a frame).
  void reap();

  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }
  bool awake() const { return awake_; }

  // The launcher program, looked up on PATH (tests point it at a recorder).
  std::string opener = "xdg-open";
  // When false (a desktop started in a window) the game's full-screen request leaves the window
  // as it is and answers true: the window is the player's choice, not a failure. The player
  // still has F11.
  bool allowFullScreen = false;

 private:
  SDL_Window* window_;
  bool exitRequested_ = false, awake_ = false;
  int exitCode_ = 0;
  std::vector<int> children_;
};

class DesktopFirstAdNetwork : public FirstAdNetwork, public std::enable_shared_from_this<DesktopFirstAdNetwork> {
 public:
  explicit DesktopFirstAdNetwork(std::shared_ptr<AdOverlay> overlay) : overlay_(std::move(overlay)) {}
  // Always succeeds; a video is ready from then on (announced with onLoaded on the next step).
  bool setup(const std::string& gameId) override;
  bool isReady() override;
  // Plays the stand-in video; onCompleted when it ends.
  void show() override;
  const std::string& gameId() const { return gameId_; }

 private:
  void announceLoaded();
  std::shared_ptr<AdOverlay> overlay_;
  std::string gameId_;
  bool setUp_ = false;
};

class DesktopSecondAdNetwork : public SecondAdNetwork, public std::enable_shared_from_this<DesktopSecondAdNetwork> {
 public:
  explicit DesktopSecondAdNetwork(std::shared_ptr<AdOverlay> overlay) : overlay_(std::move(overlay)) {}
  void setUnitIds(const std::string& bannerUnit, const std::string& interstitialUnit) override;
  void showBanner() override;
  void hideBanner() override;
  bool bannerShown() const override;
  // Each cache makes one ad ready; showing uses it up. A show with none cached shows nothing.
  void cacheInterstitial() override;
  bool interstitialReady() override;
  void showInterstitial() override;  // no events: the game listens to the rewarded video only
  void cacheRewarded(const std::string& unitId) override;
  bool rewardedReady() override;
  void showRewarded() override;  // onRewarded, then onClosed, when the countdown ends

  std::string bannerUnit, interstitialUnit, rewardedUnit;

 private:
  std::shared_ptr<AdOverlay> overlay_;
  bool interstitialCached_ = false, rewardedCached_ = false;
};

class DesktopShareSheet : public ShareSheet {
 public:
  using Copy = std::function<bool(const std::string&)>;
  // copy: puts text on the clipboard (default: SDL_SetClipboardText, which needs SDL video).
  explicit DesktopShareSheet(std::shared_ptr<AdOverlay> overlay, Copy copy = {});
  // Copies "message text link" and shows a short notice; false when the clipboard refused.
  bool share(const std::string& message, const std::string& defaultText, const std::string& link) override;
  static std::string clipboardText(const std::string& message, const std::string& defaultText,
                                   const std::string& link);

 private:
  std::shared_ptr<AdOverlay> overlay_;
  Copy copy_;
};

// Everything installDesktopServices put into Services::get().
struct DesktopServices {
  std::shared_ptr<AdOverlay> overlay;
  std::shared_ptr<DesktopDevice> device;
  std::shared_ptr<DesktopFirstAdNetwork> first;
  std::shared_ptr<DesktopSecondAdNetwork> second;
  std::shared_ptr<DesktopShareSheet> share;
};
DesktopServices installDesktopServices(SDL_Window* window);

}  // namespace eng::sdl
