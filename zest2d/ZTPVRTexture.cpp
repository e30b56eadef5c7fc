#include "ZTPVRTexture.h"

#include <GLES/glext.h>

#include <algorithm>

#include "ZTFileUtils.h"
#include "ZTMacros.h"

namespace {

// Bytes of header before the first level. Every header field read below lies inside it.
constexpr size_t kHeaderLength = 52;
// The two accepted pixel-type codes, compared with the low byte of the header word at offset 16.
constexpr uint32_t kPVRTC2 = 0x18;
constexpr uint32_t kPVRTC4 = 0x19;

// Little-endian 32-bit read, byte by byte, so it works at any alignment. The caller keeps offset +
// 3 inside the buffer.
uint32_t readWord(const uint8_t* data, size_t offset)
{
    return uint32_t(data[offset]) | uint32_t(data[offset + 1]) << 8 | uint32_t(data[offset + 2]) << 16 |
           uint32_t(data[offset + 3]) << 24;
}

}  // namespace

ZTPVRTexture* ZTPVRTexture::pvrTextureWithContentsOfFile(const std::string& path)
{
    return ztCreate<ZTPVRTexture>(&ZTPVRTexture::initWithContentsOfFile, path);
}

ZTPVRTexture* ZTPVRTexture::pvrTextureWithContentsOfURL(const std::string& url)
{
    return ztCreate<ZTPVRTexture>(&ZTPVRTexture::initWithContentsOfURL, url);
}

ZTPVRTexture::~ZTPVRTexture()
{
    // retainName_ lets whoever took the name keep the texture alive after this object is gone.
    if (name_ && !retainName_) glDeleteTextures(1, &name_);
}

bool ZTPVRTexture::initWithContentsOfFile(const std::string& path)
{
    imageData_.reserve(10);
    std::string bytes;
    switch (ZTFileUtils::readFile(path, bytes, kZTPVRMaxFileBytes)) {
    case ZTFileRead::kOK:
        // Short-circuits, so no GL work is done for a file that fails to unpack.
        return unpackPVRData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) && createGLTexture();
    case ZTFileRead::kTooLarge:
        ZTLOG("PVR file %s is larger than %zu bytes", path.c_str(), kZTPVRMaxFileBytes);
        return false;
    default:
        ZTLOG("cannot read PVR file %s", path.c_str());
        return false;
    }
}

bool ZTPVRTexture::initWithContentsOfURL(const std::string& url)
{
    static const std::string scheme = "file://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        ZTLOG("PVR files load from file:// addresses only, not %s", url.c_str());
        return false;
    }
    return initWithContentsOfFile(url.substr(scheme.size()));
}

bool ZTPVRTexture::unpackPVRData(const uint8_t* data, size_t length)
{
    // Checked before any header byte is read. It also keeps length - kHeaderLength from wrapping.
    if (!data || length < kHeaderLength) {
        ZTLOG("PVR file too short for its header: %zu bytes", length);
        return false;
    }
    if (data[44] != 'P' || data[45] != 'V' || data[46] != 'R' || data[47] != '!') {
        ZTLOG("not a PVR file: wrong tag");
        return false;
    }
    const uint32_t pixelType = readWord(data, 16) & 0xFF;
    if (pixelType != kPVRTC2 && pixelType != kPVRTC4) {
        ZTLOG("unsupported PVR pixel type 0x%02X", pixelType);
        return false;
    }
    const uint64_t dataLength = readWord(data, 20);
    const uint64_t available = length - kHeaderLength;
    if (dataLength > available) {
        ZTLOG("PVR file claims %llu bytes of data but holds %llu", (unsigned long long)dataLength,
              (unsigned long long)available);
        return false;
    }

    // Cleared so that a second unpack does not append to older levels.
    imageData_.clear();
    internalFormat_ = pixelType == kPVRTC2 ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
    width_ = readWord(data, 8);
    height_ = readWord(data, 4);
    hasAlpha_ = readWord(data, 40) != 0;

    // Sizes in 64 bits: a header's width and height may be anything.
    uint64_t w = width_, h = height_, offset = 0;
    while (offset < dataLength) {
        // Blocks across and down, at least 2 each, 8 bytes per block. A 256×256 PVRTC4 level gives
        // 64×64×8 = 32768 bytes, the next 8192, and a 4×4 level 2×2×8 = 32. Every level is at
        // least 32 bytes, so offset always grows and the loop ends. A dataLength of 0 yields no
        // levels.
        const uint64_t across = std::max<uint64_t>(pixelType == kPVRTC4 ? w / 4 : w / 8, 2);
        const uint64_t down = std::max<uint64_t>(h / 4, 2);
        const uint64_t levelSize = across * down * 8;
        // The last level may run past the declared length, but never past the file.
        if (levelSize > available - offset) {
            ZTLOG("PVR level %zu of %llu bytes runs past the end of the file", imageData_.size(),
                  (unsigned long long)levelSize);
            imageData_.clear();
            return false;
        }
        const uint8_t* level = data + kHeaderLength + offset;
        imageData_.emplace_back(level, level + levelSize);
        offset += levelSize;
        w = std::max<uint64_t>(w / 2, 1);
        h = std::max<uint64_t>(h / 2, 1);
    }
    return true;
}

bool ZTPVRTexture::createGLTexture()
{
    // A texture without levels would be GL name 0 reported as a loaded picture.
    if (imageData_.empty()) {
        ZTLOG("PVR file holds no texture data");
        return false;
    }
    // Frees an earlier upload's name so that a second call does not leak it.
    if (name_) glDeleteTextures(1, &name_);
    // Errors left by earlier calls must not be taken for this upload's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    uint32_t w = width_, h = height_;
    for (size_t i = 0; i < imageData_.size(); ++i) {
        const std::vector<uint8_t>& level = imageData_[i];
        glCompressedTexImage2D(GL_TEXTURE_2D, GLint(i), internalFormat_, GLsizei(w), GLsizei(h), 0,
                               GLsizei(level.size()), level.data());
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            ZTLOG("Error uploading compressed texture level: %d. glError: 0x%04X", int(i), error);
            // name_ stays set, so the destructor deletes the partial texture unless its name is
            // retained.
            return false;
        }
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
    // The CPU copy is dropped once the GL holds every level.
    imageData_.clear();
    return true;
}
