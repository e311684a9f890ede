#pragma once
// Keeping the window what SDL believes it is. SDL draws and letterboxes for the size it believes
// the window has; a full-screen request that no window manager carries out (an X server without
// one) changes that belief to the display's size while the window itself stays as it was, so
// only part of the stage would show. These look at the window as the display server has it and
// make it so.
struct SDL_Window;

namespace eng::sdl {

// The window's size as the display server has it now, in window units (SDL's own figure where
// the server cannot be asked).
void realWindowSize(SDL_Window* window, int& width, int& height);

// Call once a frame. While the window is full screen but does not really cover its display,
// makes it cover the display; true when it had to.
bool coverDisplayWhenFullScreen(SDL_Window* window);

// After leaving full screen: when the window is not really `width` x `height` (its size before
// full screen) because no window manager put it back, puts it back, centred; true when it had to.
bool restoreWindowedSize(SDL_Window* window, int width, int height);

}  // namespace eng::sdl
