/*
 * Defines each listed extension function as a C-linkage wrapper that looks up the driver entry
 * point on its first call, caches it in a function-local static and forwards every call to it.
 */
#include "Support/ZTGLExtensions.h"

#include "ZTMacros.h"
#include "platform/GLSurface.h"

namespace {
void* entryPoint(const char* name)
{
    void* fn = platform::glProcAddress(name);
    if (!fn) ZTLOG("GL extension function %s is not available", name);
    // A missing entry point is logged before the assert, so its name appears in the log.
    ZTAssert(fn != nullptr, "GL extension function missing");
    return fn;
}
}  // namespace

#define ZT_GL_DEFINE_EXTENSION(ret, name, params, args)                                         \
    extern "C" ret GL_APIENTRY name params                                                     \
    {                                                                                          \
        static const auto fn = reinterpret_cast<ret(GL_APIENTRY*) params>(entryPoint(#name)); \
        return fn args;                                                                        \
    }
ZT_GL_EXTENSION_FUNCTIONS(ZT_GL_DEFINE_EXTENSION)
#undef ZT_GL_DEFINE_EXTENSION

