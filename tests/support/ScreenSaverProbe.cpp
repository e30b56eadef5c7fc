/*
 * Reports SDL's own screen-saver flag and its allow-screen-saver hint, empty when unset.
 */
#include "ScreenSaverProbe.h"

#include <SDL.h>

namespace testsupport {

ScreenSaverState screenSaverState()
{
    const char* hint = SDL_GetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER);
    return {SDL_IsScreenSaverEnabled() == SDL_TRUE, hint ? hint : ""};
}

}  // namespace testsupport
