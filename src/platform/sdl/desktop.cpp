#include "sdl/desktop.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets/assets.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/look.h"
#include "media/sound.h"
#include "sdl/desktop_services.h"
#include "sdl/image_decoder.h"
#include "sdl/input.h"
#include "sdl/mixer_sink.h"
#include "sdl/renderer.h"
#include "sdl/ttf_fonts.h"
#include "sdl/window_fit.h"

namespace eng::sdl {

namespace {
constexpr double MAX_STEP_MS = 100;  // a stall (a drag of the window, a debugger) is not replayed
constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr double IDLE_WAKE_MS = 1000;  // a still screen still looks up once a second (launchers to reap)
uint64_t presented = 0;

// Events after which the window must be drawn again although the stage did not change.
bool needsRedraw(const SDL_Event& ev) {
  if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) return true;
  if (ev.type != SDL_WINDOWEVENT) return false;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

bool sameBox(const Letterbox& a, const Letterbox& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.scale == b.scale;
}
constexpr int WINDOW_FRAME_ALLOWANCE = 64;  // title bar and panels a usable area may not count

float fittingScale(float wanted, float stageW, float stageH) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return std::max(wanted, 0.5f);
  float fit = std::min(static_cast<float>(usable.w) / stageW,
                       static_cast<float>(usable.h - WINDOW_FRAME_ALLOWANCE) / stageH);
  if (wanted <= fit) return wanted;
  // Too big for this screen: the plain stage size when it fits, else whatever does.
  return fit >= 1.0f ? 1.0f : std::max(0.5f, fit);
}

WindowGeometry geometry(SDL_Window* window, SDL_Renderer* renderer, float stageW, float stageH) {
  WindowGeometry g;
  SDL_GetWindowSize(window, &g.winW, &g.winH);
  if (SDL_GetRendererOutputSize(renderer, &g.outW, &g.outH) != 0) g.outW = g.winW, g.outH = g.winH;
  g.box = fitLetterbox(g.outW, g.outH, stageW, stageH);
  return g;
}

// The window-less video driver SDL fell back to for want of a display, or null. A driver named
// in SDL_VIDEODRIVER (tests and tools ask for "dummy") is what was wanted, whichever it is.
const char* unaskedWindowlessDriver() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && *asked) return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return nullptr;
  for (const char* windowless : {"offscreen", "dummy"})
    if (std::strcmp(driver, windowless) == 0) return driver;
  return nullptr;
}

const char* programName() {
#ifdef __GLIBC__
  return program_invocation_short_name;
#else
  return "thirty-rooms";
#endif
}
}  // namespace

uint64_t presentedFrames() { return presented; }

int runDesktop(std::function<std::unique_ptr<Application>()> makeApp, const DesktopOptions& opt) {
#ifdef __GLIBC__
  // Picture-sized blocks (decoding buffers, freed pixels) go straight back to the system when
  // freed, instead of staying in the allocator's pools of the loading threads.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log(std::string("desktop: SDL did not start: ") + SDL_GetError());
    return 1;
  }
  if (const char* driver = unaskedWindowlessDriver()) {
    std::fprintf(stderr,
                 "%s: no display found: SDL could start only its window-less '%s' video driver, so the game "
                 "would run with no window.\nSet DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the display to "
                 "use, or name a video driver in SDL_VIDEODRIVER.\n",
                 programName(), driver);
    SDL_Quit();
    return kNoDisplayExitCode;
  }

  if (!opt.contentDir.empty()) setContentRoot(opt.contentDir);
  if (!opt.saveDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(opt.saveDir, ec);
  }

  const float stageW = 800, stageH = 480;
  float scale = fittingScale(opt.windowScale > 0 ? opt.windowScale : 1.5f, stageW, stageH);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.startFullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(stageW * scale), static_cast<int>(stageH * scale), flags);
  if (!window) {
    log(std::string("desktop: no window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(window, static_cast<int>(stageW / 2), static_cast<int>(stageH / 2));
  // The window's size to go back to when full screen ends (the player may resize it meanwhile).
  int windowedW = static_cast<int>(stageW * scale), windowedH = static_cast<int>(stageH * scale);

  SDL_Renderer* sdlRenderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!sdlRenderer) {
    log(std::string("desktop: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer) {
    log(std::string("desktop: no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer, &info);
  // The software renderer takes the vsync flag but never waits for the screen.
  bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name ? info.name : "") != "software";
  log(std::string("desktop: ") + (info.name ? info.name : "?") + " renderer" + (vsynced ? " with vsync" : "") +
      ", window scale " + std::to_string(scale));
  auto renderer = std::make_unique<SdlRenderer>(sdlRenderer);
  // Decoded pictures live only as long as they are needed: a loaded picture keeps just its file
  // until it is first drawn, and a texture keeps no decoded copy.
  renderer->setDropUploadedPixels(true);
  setKeepDecodedPictures(false);

  // What the application's constructor already uses.
  installFontEngine();
  installImageDecoder();
  auto mixer = std::make_shared<MixerSoundSink>();
  DesktopServices services = installDesktopServices(window);
  services.device->allowFullScreen = opt.startFullScreen;

  std::unique_ptr<Application> app = makeApp ? makeApp() : nullptr;
  int exitCode = 0;
  if (!app) {
    log("desktop: no application to run");
    exitCode = 1;
  }
  if (app) {
    app->sounds().setSink(mixer);
    Stage& stage = app->stage();
    InputRouter input;
    std::weak_ptr<AdOverlay> overlay = services.overlay;
    input.backBlocked = [overlay] {
      auto o = overlay.lock();
      return o && o->videoPlaying();
    };
    app->start();

    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    int quickFrames = 0;
    // A frame is drawn only when it would look different from the one on screen (or the window
    // lost what it showed); a still screen sleeps until input or the next timer.
    bool redraw = true;
    uint64_t shownLook = 0;
    Letterbox shownBox;
    while (running) {
      bool waited = false;
      if (!redraw && !engine().animating()) {
        double until = std::min(engine().msUntilNextTimer(), IDLE_WAKE_MS);
        if (until >= 1) {
          SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(until)));
          waited = true;
        }
      }
      Uint64 frameStart = SDL_GetPerformanceCounter();
      WindowGeometry g = geometry(window, sdlRenderer, stage.stageWidth, stage.stageHeight);
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        services.overlay->raise(stage);  // input meets the ads first, as it sees them
        switch (input.handle(ev, stage, g)) {
          case InputRouter::Action::Quit:
            running = false;
            break;
          case InputRouter::Action::ToggleFullScreen: {
            const bool wasFullScreen = services.device->fullScreen();
            if (!wasFullScreen) SDL_GetWindowSize(window, &windowedW, &windowedH);
            // Back in a window: its size before, where no window manager puts it back.
            if (services.device->toggleFullScreen() && wasFullScreen) restoreWindowedSize(window, windowedW, windowedH);
            break;
          }
          case InputRouter::Action::None:
            break;
        }
        if (ev.type == SDL_WINDOWEVENT) g = geometry(window, sdlRenderer, stage.stageWidth, stage.stageHeight);
        if (needsRedraw(ev)) redraw = true;
      }
      if (!running || services.device->exitRequested()) break;

      Uint64 now = SDL_GetPerformanceCounter();
      double elapsed = static_cast<double>(now - last) * 1000.0 / freq;
      last = now;
      // After an idle wait nothing was moving, so the whole wait counts (a timer comes on time);
      // otherwise a stall (a drag of the window, a debugger) is not replayed.
      engine().advance(waited ? std::max(elapsed, 0.0) : std::clamp(elapsed, 0.0, MAX_STEP_MS));
      services.device->reap();
      if (services.device->exitRequested()) break;

      services.overlay->raise(stage);
      // Full screen that no window manager carried out: cover the display ourselves, so the
      // stage is letterboxed into the output that really shows.
      if (coverDisplayWhenFullScreen(window)) redraw = true;
      g = geometry(window, sdlRenderer, stage.stageWidth, stage.stageHeight);
      uint64_t look = lookOf(stage);
      bool draw = redraw || look != shownLook || !sameBox(g.box, shownBox);
      if (draw) {
        SDL_RenderSetViewport(sdlRenderer, nullptr);
        SDL_RenderSetClipRect(sdlRenderer, nullptr);
        SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer);  // the letterbox bars
        renderer->beginFrame(g.box, stage.stageWidth, stage.stageHeight);
        stage.renderAll(*renderer);
        renderer->endFrame();
        SDL_RenderPresent(sdlRenderer);
        ++presented;
        shownLook = look;
        shownBox = g.box;
        redraw = false;
      }

      // Without vsync (or while the window is out of sight, where presenting may not wait, or
      // when nothing was presented) the loop sleeps off the rest of the frame instead of spinning.
      bool unseen = (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
      double frameMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / freq;
      if (vsynced && draw) {
        // No screen refreshes faster than 500 times a second: frames that short mean presenting
        // does not wait (some virtual displays), so pace by sleeping from now on.
        quickFrames = frameMs < 2.0 ? quickFrames + 1 : 0;
        if (quickFrames >= 30) {
          vsynced = false;
          log("desktop: vsync does not wait here, pacing frames by sleeping");
        }
      }
      if (!vsynced || unseen || !draw) {
        if (frameMs < FRAME_MS) SDL_Delay(static_cast<Uint32>(FRAME_MS - frameMs));
      }
    }
    if (services.device->exitRequested()) exitCode = services.device->exitCode();
    // The application goes first, so whatever it writes on the way out reaches the disk while
    // every service it may call still stands.
    app.reset();
  }

  mixer->stopAll();
  engine().reset();
  Services::get() = Services{};
  services = DesktopServices{};
  mixer.reset();
  setFontEngine(nullptr);
  setImageDecoder({});
  setKeepDecodedPictures(true);
  renderer.reset();  // destroys the SDL renderer and every texture it made
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

}  // namespace eng::sdl
