/*
 * Looks a window up by its SDL id and reports whether SDL flags it shown.
 */
#include "WindowProbe.h"

#include <SDL.h>

namespace testsupport {

bool windowIsShown(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

}  // namespace testsupport
