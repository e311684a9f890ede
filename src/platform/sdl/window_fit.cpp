/*
 * Compares the window's real size with the size it should have and corrects it when they differ.
 * Where X11 can be asked, the real size comes from the server; elsewhere SDL's own figure stands
 * in. Full screen is corrected by direct X requests, windowed mode through SDL.
 */
#include "sdl/window_fit.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Asking the X server needs Xlib, which the build links when it finds it.
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TR_HAVE_X11)
#define TR_ASK_X11 1
#endif

namespace eng::sdl {

namespace {
#if defined(TR_ASK_X11)
bool x11(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL reads the version before filling info, so it must be set first.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

void place(const SDL_SysWMinfo& info, int x, int y, int w, int h) {
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, x, y, static_cast<unsigned>(w),
                    static_cast<unsigned>(h));
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}
#endif

// SDL's desktop full-screen flag contains this bit too, so both kinds of full screen match.
bool isFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
}  // namespace

void realWindowSize(SDL_Window* window, int& width, int& height) {
  SDL_GetWindowSize(window, &width, &height);
#if defined(TR_ASK_X11)
  SDL_SysWMinfo info;
  XWindowAttributes a;
  if (x11(window, info) && XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) != 0)
    width = a.width, height = a.height;
#endif
}

bool coverDisplayWhenFullScreen(SDL_Window* window) {
  if (!window || !isFullScreen(window)) return false;
#if defined(TR_ASK_X11)
  SDL_Rect display;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return false;
  int w = 0, h = 0;
  realWindowSize(window, w, h);
  SDL_SysWMinfo info;
  // Only the size is compared, not the position. A 1280 x 720 window on a 1920 x 1080 display goes
  // on to be resized.
  if (w == display.w && h == display.h) return false;
  if (!x11(window, info)) return false;
  place(info, display.x, display.y, display.w, display.h);
  return true;
#else
  return false;
#endif
}

bool restoreWindowedSize(SDL_Window* window, int width, int height) {
  if (!window || isFullScreen(window) || width <= 0 || height <= 0) return false;
  int w = 0, h = 0;
  realWindowSize(window, w, h);
  if (w == width && h == height) return false;
  SDL_SetWindowSize(window, width, height);
  // Centring uses the window's size, so the new size is set first.
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  return true;
}

}  // namespace eng::sdl
