/*
 * Reads the GL limits and extension flags once, at init, from whatever context is current, and
 * keeps the extension string in a function-local static so later checkForGLExtension calls test
 * the same list. Extension tests match whole space-separated words only.
 */
#include "ZTConfiguration.h"

#include <GLES/gl.h>

#include <cstring>

#include "platform/ResourceBundle.h"

namespace {
// The extension string of the context current when the configuration was made.
std::string& glExtensions()
{
    static std::string extensions;
    return extensions;
}
}  // namespace

bool ZTConfiguration::init()
{
    loadingBundle_ = &platform::ResourceBundle::mainBundle();
    // Before any context exists the string is null: then nothing is supported.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    glExtensions() = extensions ? extensions : "";
    // Each value is zeroed before its query so a query that writes nothing leaves 0 rather than
    // the previous result.
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    maxTextureSize_ = value;
    value = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &value);
    maxModelviewStackDepth_ = value;
    supportsPVRTC_ = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    supportsNPOT_ = checkForGLExtension("GL_APPLE_texture_2D_limited_npot");
    supportsBGRA8888_ = checkForGLExtension("GL_IMG_texture_format_BGRA8888");
    supportsDiscardFramebuffer_ = checkForGLExtension("GL_EXT_discard_framebuffer");
    return true;
}

bool ZTConfiguration::checkForGLExtension(const std::string& name) const
{
    return extensionListContains(glExtensions().c_str(), name);
}

bool ZTConfiguration::extensionListContains(const char* list, const std::string& name)
{
    if (!list || name.empty()) return false;
    const char* start = list;
    while (true) {
        const char* end = std::strchr(start, ' ');
        size_t length = end ? size_t(end - start) : std::strlen(start);
        // Comparing lengths first gives a whole-word match: with list "A BC" and name "B", "A" has
        // length 1 but differs, "BC" has length 2, and the loop returns false when no space
        // follows.
        if (length == name.size() && std::memcmp(start, name.data(), length) == 0) return true;
        if (!end) return false;
        start = end + 1;
    }
}
