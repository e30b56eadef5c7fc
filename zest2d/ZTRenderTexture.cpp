/*
 * Renders into an off-screen texture. initWithWidth makes a square power-of-two RGBA texture,
 * attaches it to a framebuffer object and shows it through a vertically flipped sprite child.
 * begin saves the bound framebuffer, sets a projection and a viewport sized to the content, and
 * binds the object; end rebinds the saved framebuffer and restores the display viewport. Every
 * clear and every read-back therefore sits between one begin and one end. getUIImageFromBuffer
 * reads the pixels inside such a pair, and saveBuffer encodes that image and writes it into the
 * data folder.
 */
#include "ZTRenderTexture.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Support/ZTGLExtensions.h"
#include "ZTConfiguration.h"
#include "ZTDirector.h"
#include "ZTException.h"
#include "ZTGrabber.h"
#include "ZTMacros.h"
#include "ZTSprite.h"
#include "platform/DataFile.h"
#include "platform/ImageCodec.h"

namespace {

// The texture is square: a power-of-two side, at least 8, that both sides fit.
uint32_t renderTextureSide(uint32_t width, uint32_t height) { return std::max(8u, ztNextPOT(std::max(width, height))); }

// Snapshots land in the data folder itself: a name must not reach outside it.
bool isPlainSnapshotName(std::string_view name)
{
    // Any ".." substring is refused, not only a whole path component, so "shot..jpg" is refused as
    // well.
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// Returns the framebuffer bound right now; the value is kept so that end can bind it again.
GLint boundFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
    return framebuffer;
}

}  // namespace

ZTRenderTexture* ZTRenderTexture::renderTextureWithWidth(int32_t width, int32_t height)
{
    return ztCreate<ZTRenderTexture>(&ZTRenderTexture::initWithWidth, width, height);
}

ZTRenderTexture::~ZTRenderTexture()
{
    // fbo_ stays 0 when init failed before glGenFramebuffersOES, so in that case nothing is
    // deleted; the texture goes with its Ref member.
    if (fbo_) glDeleteFramebuffersOES(1, &fbo_);
}

bool ZTRenderTexture::initWithWidth(int32_t width, int32_t height)
{
    if (!ZTNode::init()) return false;
    const int maxSide = ZTConfiguration::sharedConfiguration()->maxTextureSize();
    // Example: with a largest texture of 2048, 2048 x 10 passes, while 2049 x 10 or 0 x 10 is
    // refused before any GL object is made.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        ZTLOG("refusing a render texture of %d x %d pixels (the largest texture is %d)", width, height, maxSide);
        return false;
    }
    // Recorded here as well as in begin, so oldFBO_ holds a real binding even before the first
    // begin.
    oldFBO_ = boundFramebuffer();

    // Example: 300 x 200 gives a side of 512, and 5 x 3 gives the minimum of 8. The content size
    // stays 300 x 200, and only that corner is drawn into and read back.
    const uint32_t side = renderTextureSide(uint32_t(width), uint32_t(height));
    // Cleared pixels, needed only for the upload.
    const std::vector<uint8_t> zeros(size_t(side) * side * 4, 0);
    // Adopted, so the texture's initial reference becomes texture_'s.
    texture_ = Ref<ZTTexture2D>(new ZTTexture2D(), kZTAdopt);
    if (!texture_->initWithData(zeros.data(), kZTPixelFormatRGBA8888, side, side,
                                CGSizeMake(float(width), float(height)))) {
        // Dropped on failure, so a refused node holds no half-made texture.
        texture_.reset();
        return false;
    }

    glGenFramebuffersOES(1, &fbo_);
    if (!ztAttachColorTexture(fbo_, texture_->name()))
        ZTException::raise("Render Texture", "Could not attach texture to framebuffer");

    // The sprite is held as a child by the node tree; sprite_ only points at it.
    sprite_ = ZTSprite::spriteWithTexture(texture_);
    // The texture's rows run bottom-up, a picture's top-down.
    sprite_->setScaleY(-1);
    addChild(sprite_);
    return true;
}

void ZTRenderTexture::begin()
{
    // Texturing and the three client arrays are switched off while the matrix and framebuffer
    // change, then switched back on at the end. Drawing inside the pair therefore starts with all
    // of them enabled.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPushMatrix();

    // This is the requested width x height, not the power-of-two side, so the viewport covers only
    // that corner of the texture.
    const CGSize size = texture_->contentSize();
    const CGSize display = ZTDirector::sharedDirector()->displaySize();
    ZTAssert(display.width > 0 && display.height > 0, "A render texture draws only once the director has a view");
    // The screen's coordinates, scaled so that its pixels land one to one in the texture.
    const float widthRatio = display.width / size.width;
    const float heightRatio = display.height / size.height;
    // Example: a 480 x 320 display into 240 x 160 content gives ratios of 2 and 2, so the
    // projection spans -0.5 to 0.5 on each axis.
    glOrthof(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio, -1, 1);
    glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));

    // Refreshed on every begin: whatever is bound now is what end returns to. A second begin
    // before end would overwrite it, which is why pairs do not nest.
    oldFBO_ = boundFramebuffer();
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void ZTRenderTexture::end()
{
    // Undoes begin in reverse order: first the framebuffer, then the matrix pushed there.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFBO_));
    glPopMatrix();
    const CGSize display = ZTDirector::sharedDirector()->displaySize();
    glViewport(0, 0, GLsizei(display.width), GLsizei(display.height));
    // All colour channels are re-enabled for drawing after the pair.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ZTRenderTexture::clear(float r, float g, float b, float a)
{
    // Wrapped in begin and end, so the clear lands in the texture, not on the screen.
    begin();
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    end();
}

std::unique_ptr<platform::Image> ZTRenderTexture::getUIImageFromBuffer()
{
    const CGSize size = texture_->contentSize();
    const auto width = uint32_t(size.width), height = uint32_t(size.height);
    // Four bytes per RGBA pixel, for the content area only. nothrow turns an allocation failure
    // into a logged null return instead of an exception.
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size_t(width) * height * 4]);
    if (!pixels) {
        ZTLOG("no memory to read back a %u x %u render texture", width, height);
        return nullptr;
    }
    begin();
    // Each row is width * 4 bytes, always a multiple of 4, so this alignment adds no row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    end();
    // GL returns the bottom row first; the image maker puts the top row first, which gives the
    // upright result.
    return platform::Image::makeFromPremultipliedBottomUp(width, height, pixels.get());
}

// JPEG is the default format.
bool ZTRenderTexture::saveBuffer(const char* name) { return saveBuffer(name, kZTImageFormatJPG); }

bool ZTRenderTexture::saveBuffer(const char* name, ZTImageFormat format)
{
    // A null name becomes empty and is then refused by the check below.
    const std::string_view fileName = name ? name : "";
    if (!isPlainSnapshotName(fileName)) {
        ZTLOG("refusing to save a render texture as \"%.*s\": not a plain file name", int(fileName.size()),
              fileName.data());
        return false;
    }
    const std::unique_ptr<platform::Image> image = getUIImageFromBuffer();
    if (!image) return false;
    const std::vector<uint8_t> bytes =
        format == kZTImageFormatPNG ? platform::encodePNG(*image) : platform::encodeJPEG(*image, 100);
    const std::string folder = platform::dataFolder();
    std::string error;
    // An empty encoding counts as a failure: the write is skipped, and the log blames the encoder
    // rather than a file error.
    if (bytes.empty() ||
        !platform::writeFileAtomically(folder, fileName,
                                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                       &error)) {
        ZTLOG("cannot save render texture %s/%.*s: %s", folder.c_str(), int(fileName.size()), fileName.data(),
              bytes.empty() ? "the picture could not be encoded" : error.c_str());
        return false;
    }
    return true;
}
