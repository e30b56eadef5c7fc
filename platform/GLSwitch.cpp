/*
 * Turns a flag into the matching enable or disable call, so restoring saved GL state needs no
 * branch at each caller.
 */
#include "GLSwitch.h"

#include <GLES/gl.h>

namespace platform {

void setGLCapability(unsigned capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void setGLClientState(unsigned array, bool on)
{
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}

}  // namespace platform
