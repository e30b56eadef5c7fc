#include "Support/ZTGLExtensions.h"

#include <cstring>

#include "ZTMacros.h"
#include "platform/GLSurface.h"

namespace {
void* entryPoint(const char* name)
{
    void* fn = platform::glProcAddress(name);
    if (!fn) ZTLOG("GL extension function %s is not available", name);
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

bool ztGLExtensionListed(const char* extensions, const char* name)
{
    if (!extensions || !name || !*name) return false;
    const size_t length = std::strlen(name);
    for (const char* p = extensions; *p;) {
        const char* end = std::strchr(p, ' ');
        const size_t word = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (word == length && std::strncmp(p, name, length) == 0) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

bool ztGLExtensionSupported(const char* name)
{
    return ztGLExtensionListed(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}
