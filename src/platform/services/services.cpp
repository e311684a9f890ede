// Build settings, the service holder and the scriptable fakes.
#include "services/services.h"

namespace eng {

#ifndef TR_FIRST_GAME_ID
// Each of these values is a default: a build that defines the macro beforehand keeps its own.
#define TR_FIRST_GAME_ID "3417265"
#endif
#ifndef TR_SECOND_BANNER_UNIT
#define TR_SECOND_BANNER_UNIT "tr-banner-unit"
#endif
#ifndef TR_SECOND_INTERSTITIAL_UNIT
#define TR_SECOND_INTERSTITIAL_UNIT "tr-interstitial-unit"
#endif
#ifndef TR_SECOND_REWARDED_UNIT
#define TR_SECOND_REWARDED_UNIT "tr-rewarded-unit"
#endif
#ifndef TR_SOCIAL_PAGE
#define TR_SOCIAL_PAGE "https://social.example.com/quillbrookgames"
#endif
#ifndef TR_STORE_PAGE
#define TR_STORE_PAGE "https://store.example.com/apps/thirty-rooms"
#endif

const Settings& Settings::get() {
  // The values fill the struct by position, so their order must match the field order in Settings.
  // All six are strings, and a swapped pair would still compile.
  static const Settings settings{TR_FIRST_GAME_ID,        TR_SECOND_BANNER_UNIT,
                                 TR_SECOND_INTERSTITIAL_UNIT, TR_SECOND_REWARDED_UNIT,
                                 TR_SOCIAL_PAGE,          TR_STORE_PAGE};
  return settings;
}

Services& Services::get() {
  // Built on the first call and shared from then on. The four pointers stay null until something
  // installs a service.
  static Services services;
  return services;
}

Fakes installFakes() {
  Fakes f{std::make_shared<FakeDevice>(), std::make_shared<FakeFirstAdNetwork>(),
          std::make_shared<FakeSecondAdNetwork>(), std::make_shared<FakeShareSheet>()};
  Services& s = Services::get();
  // The holder and the returned Fakes share the same objects, so a flag the script sets later is
  // seen through Services::get() too.
  s.device = f.device;
  s.first = f.first;
  s.second = f.second;
  s.share = f.share;
  return f;
}

// --- Fakes ------------------------------------------------------------------------------------

namespace {
// Only s is folded to lower case, so prefix must already be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Calls a copy, so a handler that replaces itself does not pull the function out from under us.
void fire(const std::function<void()>& handler) {
  if (auto h = handler) h();
}
}  // namespace

bool FakeDevice::openPage(const std::string& url) {
  pages.push_back(url);
  size_t scheme = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
  return scheme != 0 && url.size() > scheme;
}

bool FakeFirstAdNetwork::setup(const std::string& id) {
  gameId = id;
  return setupOk;
}

void FakeFirstAdNetwork::show() {
  // A show without a video neither counts nor fires the completed event.
  if (!ready) return;
  ++shows;
  fire(onCompleted);
}

void FakeSecondAdNetwork::setUnitIds(const std::string& b, const std::string& i) {
  bannerUnit = b;
  interstitialUnit = i;
  calls.push_back("units:" + b + "," + i);
}

void FakeSecondAdNetwork::showBanner() {
  banner = true;
  calls.push_back("banner:show");
}

void FakeSecondAdNetwork::hideBanner() {
  banner = false;
  calls.push_back("banner:hide");
}

void FakeSecondAdNetwork::cacheInterstitial() {
  ++interstitialCaches;
  calls.push_back("interstitial:cache");
}

void FakeSecondAdNetwork::showInterstitial() {
  ++interstitialShows;
  calls.push_back("interstitial:show");
}

void FakeSecondAdNetwork::cacheRewarded(const std::string& unitId) {
  rewardedUnit = unitId;
  ++rewardedCaches;
  calls.push_back("rewarded:cache");
}

void FakeSecondAdNetwork::showRewarded() {
  // Logged before the ready check, so a refused request still appears in calls though
  // rewardedShows stays put.
  calls.push_back("rewarded:show");
  if (!rewardedIsReady) return;
  ++rewardedShows;
  // Both handlers run before this call returns, the reward ahead of the close.
  fire(onRewarded);
  fire(onClosed);
}

bool FakeShareSheet::share(const std::string& m, const std::string& t, const std::string& l) {
  // Recorded even when ok is false, so a script can check what a failed share asked for.
  shared.push_back(m + "|" + t + "|" + l);
  return ok;
}

}  // namespace eng
