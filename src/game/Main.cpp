#include "Main.h"

#include "Global.h"
#include "Logo.h"
#include "core/engine.h"
#include "core/log.h"
#include "language/ResourceApplication.h"
#include "media/sound.h"
#include "services/services.h"

const Main::SoundEntry Main::SOUNDS[10] = {
    {"bgm_title", "sound/bgm_title.mp3", -1},     {"bgm_stage", "sound/bgm_stage2.mp3", -1},
    {"bgm_die", "sound/bgm_die.mp3", -1},         {"sound_door", "sound/sound_door.mp3", 0},
    {"sound_door2", "sound/sound_door2.mp3", 0},  {"sound_ha", "sound/sound_ha.mp3", 0},
    {"sound_btn", "sound/sound_btn.mp3", 0},      {"sound_next", "sound/sound_next.mp3", 0},
    {"sound_key", "sound/sound_key.mp3", 0},      {"sound_knock", "sound/sound_knock.mp3", 0},
};

Main::Main(const std::string& saveDir) : eng::Application(DESIGN_WIDTH, DESIGN_HEIGHT) {
  // Has to come first: it empties the language pointer filled below and creates the save record
  // that Logo's constructor uses.
  Global::reset(saveDir);
  stage().color = BACKGROUND;
  auto& sv = eng::Services::get();
  const auto& cfg = eng::Settings::get();

  if (sv.device) sv.device->keepAwake(true);
  // Full screen where the device offers it; a failed request changes nothing else. (A desktop
  // started in a window keeps it: the device answers that as no failure.)
  if (sv.device && !sv.device->requestFullScreen()) eng::log("전체 화면 요청 실패");
  // Lost graphics contexts restore themselves: every texture keeps its pixels on the CPU side.

  if (sv.second) {
    sv.second->setUnitIds(cfg.secondBannerUnit, cfg.secondInterstitialUnit);
    sv.second->cacheInterstitial();
    sv.second->cacheRewarded(cfg.secondRewardedUnit);
    sv.second->showBanner();
    // The banner ends up hidden, so the boot screen starts without it.
    sv.second->hideBanner();
  }
  if (sv.first && !sv.first->setup(cfg.firstGameId)) eng::log("광고 초기화 실패");

  Global::language = std::make_shared<ResourceApplication>();
  Global::language->_language = "kr";
  Global::language->Load_language();
}

void Main::initialize() {
  // Registered before the first state exists, so screens can play sounds by id alone.
  for (auto& s : SOUNDS) sounds().registerSound(s.id, s.file, s.loops);
  eng::setTimeout([this] { setupDisplay(); }, 500);
}

void Main::onDisplayReady() {
  stage().stageWidth = DESIGN_WIDTH;
  stage().stageHeight = DESIGN_HEIGHT;
  // Logo's constructor already writes save defaults and installs the key listener, so the holder
  // must be ready by now.
  setCurrentState(std::make_shared<Logo>());
}
