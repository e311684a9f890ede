#include "sdl/error_box.h"

#include <SDL.h>

#include <iostream>

namespace eng::sdl {

void showErrorBox(const std::string& title, const std::string& message) {
  std::cerr << title << ": " << message << std::endl;
  // Fails quietly where there is no display to show it on; the line above already told.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace eng::sdl
