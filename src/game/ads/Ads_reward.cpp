/*
 * Links two video networks to the hint counter and spaces full-screen ads by a second counter.
 * Create_reward points the callbacks of both networks at this object, btn_click chooses which
 * network plays, and either network's completion ends in OPEN_HINT, the one place where a hint is
 * granted. The two pacing functions at the end stand apart from the class and share the count
 * behind so.ads(), so each carries on from where the other left it.
 */
#include "ads/Ads_reward.h"

#include <string>

#include "Global.h"
#include "Global_STATUS.h"
#include "core/log.h"
#include "services/services.h"
#include "stage/Rooms.h"

namespace {
eng::Services& services() { return eng::Services::get(); }
}  // namespace

void Ads_reward::Create_reward() {
  auto& sv = services();
  if (sv.first) {
    sv.first->onLoaded = [this] { onAdReceived(); };
    sv.first->onCompleted = [this] { onAdCompleted(); };
  }
  if (sv.second) {
    sv.second->onRewarded = [this] { onVideoEvent(VideoEvent::Rewarded); };
    sv.second->onClosed = [this] { onVideoEvent(VideoEvent::Closed); };
  }
}

void Ads_reward::btn_click() {
  auto& first = services().first;
  if (first && first->isReady()) {
    first->show();
    return;
  }
  Show_FallbackVideo();
}

void Ads_reward::Show_FallbackVideo() {
  auto& second = services().second;
  if (!second) return;
  if (second->rewardedReady()) second->showRewarded();
  else second->cacheRewarded(eng::Settings::get().secondRewardedUnit);
}

void Ads_reward::OPEN_HINT() {
  using G = Global;
  // The cap is tested before anything changes, so a third reward moves neither the counter nor the
  // label.
  if (G::count_hint >= 2) return;
  ++G::count_hint;
  if (G::btn_hint) G::btn_hint->setText("\n" + std::to_string(G::count_hint));
  if (G::count_hint == 1) G::turn_hint = 1;

  const int id = Global_STATUS::STATUS;
  if (!Global_STATUS::isRoom(id)) return;  // no room is up: only the counters and the label move
  if (id == 17) G::nextStageOn = true;
  Rooms::open_hint(id);
}

void Ads_reward::onAdReceived() { eng::log("보상형 광고 로드 완료"); }

void Ads_reward::onAdCompleted() { OPEN_HINT(); }

void Ads_reward::onVideoEvent(VideoEvent e) {
  if (e == VideoEvent::Rewarded) {
    OPEN_HINT();
    return;
  }
  // After a close, the next video is requested unless one is already waiting, so a later fallback
  // press can play at once.
  auto& second = services().second;
  if (second && !second->rewardedReady()) second->cacheRewarded(eng::Settings::get().secondRewardedUnit);
}

void roomEntryPacing() {
  auto& so = *Global::so;
  auto& second = services().second;
  // From 1, seven entries raise the count to 8 and the eighth shows the ad and resets it to 1.
  if (so.ads() < 8) {
    if (so.ads() == 1 && second) second->cacheInterstitial();
    so.setAds(so.ads() + 1);
  } else {
    so.setAds(1);
    if (second) second->showInterstitial();
  }
}

bool introPacing() {
  auto& so = *Global::so;
  auto& second = services().second;
  // The count may arrive above 5 from roomEntryPacing, for example at 6; the ad then shows at
  // once.
  if (so.ads() < 5) {
    if (so.ads() == 0) {
      if (second) second->showInterstitial();
    } else if (so.ads() == 1) {
      if (second) second->cacheInterstitial();
    }
    so.setAds(so.ads() + 1);
  } else {
    so.setAds(1);
    if (second) second->showInterstitial();
  }
  return second && second->interstitialReady();
}
