/*
 * Looks up GL entry points at run time through EGL's eglGetProcAddress.
 */
#include "GLProcAddress.h"

#include <EGL/egl.h>

namespace platform {

void* glProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace platform
