// The particle system's definition loader: the fields of a system read from a property list
// written by particle design tools, with the texture named or embedded (base64 text of a
// gzip- or zlib-compressed picture file).
#include <cmath>
#include <string>

#include "Support/ZTBase64.h"
#include "Support/ZTInflate.h"
#include "ZTFileUtils.h"
#include "ZTMacros.h"
#include "ZTParticleSystem.h"
#include "ZTTextureCache.h"
#include "platform/ImageCodec.h"
#include "platform/PropertyList.h"

namespace {

// Reads numbers of the definition: a missing key reads as 0; the first value that is not a
// finite number is remembered, so the file can be refused with its name.
class ParticleDefinitionReader {
public:
    explicit ParticleDefinitionReader(const platform::PropertyList& dictionary) : dictionary_(dictionary) {}

    float number(const char* key)
    {
        const platform::PropertyList* value = dictionary_.find(key);
        const double read = value ? value->doubleValue() : 0;
        const auto v = float(read);
        if (std::isfinite(v)) return v;
        if (badKey_.empty()) badKey_ = key;
        return 0;
    }
    int integer(const char* key)
    {
        const platform::PropertyList* value = dictionary_.find(key);
        return value ? value->intValue() : 0;
    }
    CGPoint point(const char* keyX, const char* keyY) { return {number(keyX), number(keyY)}; }
    ztColor4F color(const std::string& prefix)
    {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()), number((prefix + "Blue").c_str()),
                number((prefix + "Alpha").c_str())};
    }
    // The text of a string value; empty when absent or of another type.
    std::string text(const char* key) const
    {
        const platform::PropertyList* value = dictionary_.find(key);
        return value && value->isString() ? value->stringValue() : std::string();
    }
    bool has(const char* key) const { return dictionary_.find(key) != nullptr; }
    // The key is copied: colour keys are built in temporaries.
    const std::string& badKey() const { return badKey_; }

private:
    const platform::PropertyList& dictionary_;
    std::string badKey_;
};

// The picture embedded in a definition, or null with a log line.
std::unique_ptr<platform::Image> decodeEmbeddedParticleImage(const std::string& text, const char* source)
{
    const auto packed = base64Decode(text);
    if (!packed) {
        ZTLOG("ZTParticleSystem: error decoding textureImageData of %s", source);
        return nullptr;
    }
    const auto bytes = inflateMemory(packed->data(), packed->size(), kZTInflatePictureMaxBytes);
    if (!bytes) {
        ZTLOG("ZTParticleSystem: error ungzipping textureImageData of %s", source);
        return nullptr;
    }
    std::string error;
    auto image = platform::decodeImageData(bytes->data(), bytes->size(), &error);
    if (!image) ZTLOG("ZTParticleSystem: textureImageData of %s is no picture: %s", source, error.c_str());
    return image;
}

}  // namespace

bool ZTParticleSystem::initWithFile(const char* file)
{
    ZTAssert(file, "Particles: file name must be non-nil");
    const std::string path = ZTFileUtils::fullPathFromRelativePath(file);
    std::string error;
    const auto dictionary = path.empty() ? std::nullopt : platform::readPropertyListFile(path, &error);
    if (!dictionary) {
        ZTLOG("Particles: file not found, or not a property list: %s %s", file, error.c_str());
        return false;
    }
    if (!dictionary->isDictionary()) {
        ZTLOG("Particles: %s holds no dictionary", file);
        return false;
    }
    return initWithDictionary(*dictionary, file);
}

bool ZTParticleSystem::initWithDictionary(const platform::PropertyList& dictionary, const char* source)
{
    ParticleDefinitionReader in(dictionary);
    if (!initWithTotalParticles(in.integer("maxParticles"))) return false;
    // From here on the scheduler holds the system: a refusal must let go of it.
    auto refuse = [this] {
        unscheduleUpdate();
        return false;
    };

    angle_ = in.number("angle");
    angleVar_ = in.number("angleVariance");
    duration_ = in.number("duration");
    blendFunc_.src = GLenum(in.integer("blendFuncSource"));
    blendFunc_.dst = GLenum(in.integer("blendFuncDestination"));
    startColor_ = in.color("startColor");
    startColorVar_ = in.color("startColorVariance");
    endColor_ = in.color("finishColor");
    endColorVar_ = in.color("finishColorVariance");
    startSize_ = in.number("startParticleSize");
    startSizeVar_ = in.number("startParticleSizeVariance");
    endSize_ = in.number("finishParticleSize");
    endSizeVar_ = in.number("finishParticleSizeVariance");
    setPosition(in.point("sourcePositionx", "sourcePositiony"));
    posVar_ = in.point("sourcePositionVariancex", "sourcePositionVariancey");

    const int emitterType = in.integer("emitterType");
    if (emitterType == kZTParticleModeGravity) {
        emitterMode_ = kZTParticleModeGravity;
        mode_.A.gravity = in.point("gravityx", "gravityy");
        mode_.A.speed = in.number("speed");
        mode_.A.speedVar = in.number("speedVariance");
        mode_.A.radialAccel = in.number("radialAcceleration");
        mode_.A.radialAccelVar = in.number("radialAccelVariance");
        mode_.A.tangentialAccel = in.number("tangentialAcceleration");
        mode_.A.tangentialAccelVar = in.number("tangentialAccelVariance");
    } else if (emitterType == kZTParticleModeRadius) {
        emitterMode_ = kZTParticleModeRadius;
        mode_.B.startRadius = in.number("maxRadius");
        mode_.B.startRadiusVar = in.number("maxRadiusVariance");
        mode_.B.endRadius = in.number("minRadius");
        mode_.B.endRadiusVar = 0;
        mode_.B.rotatePerSecond = in.number("rotatePerSecond");
        mode_.B.rotatePerSecondVar = in.number("rotatePerSecondVariance");
    } else {
        ZTLOG("ZTParticleSystem: Invalid emitterType in config file %s: %d", source, emitterType);
        return refuse();
    }

    life_ = in.number("particleLifespan");
    lifeVar_ = in.number("particleLifespanVariance");
    if (!in.badKey().empty()) {
        ZTLOG("ZTParticleSystem: %s in %s is not a finite number", in.badKey().c_str(), source);
        return refuse();
    }
    if (const char* why = unsupportedSettings()) {
        ZTLOG("ZTParticleSystem: %s: %s", source, why);
        return refuse();
    }
    // The file has no rate: the whole capacity is emitted over one life.
    if (life_ > 0) {
        emissionRate_ = float(totalParticles_) / life_;
    } else {
        ZTLOG("ZTParticleSystem: %s gives particles a life of %g s; nothing will be emitted", source, double(life_));
        emissionRate_ = 0;
    }

    // The name is the picture's file and the cache key of an embedded picture: without one
    // there is nothing to look up or to file the picture under.
    const std::string textureName = in.text("textureFileName");
    if (textureName.empty()) {
        ZTLOG("ZTParticleSystem: %s names no textureFileName", source);
        return refuse();
    }
    ZTTextureCache* cache = ZTTextureCache::sharedTextureCache();
    ZTTexture2D* texture = cache->addImage(textureName.c_str());
    if (!texture && in.has("textureImageData")) {
        const auto image = decodeEmbeddedParticleImage(in.text("textureImageData"), source);
        if (!image) return refuse();
        texture = cache->addCGImage(image.get(), textureName.c_str());
    }
    if (!texture) {
        ZTLOG("ZTParticleSystem: error loading the texture %s of %s", textureName.c_str(), source);
        return refuse();
    }
    setTexture(texture);
    return true;
}
