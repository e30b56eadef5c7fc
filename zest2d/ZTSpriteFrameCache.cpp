/*
 * Keeps named sprite frames in a hash map of retained frames and fills it by hand or from property
 * lists. A list file is read into a dictionary, and the texture defaults to the same-named png
 * from the texture cache. The metadata format picks between a reader of per-field numbers (0) and
 * a reader of geometry strings (1). Every entry is parsed and checked to be finite before any
 * frame is stored, so a refused list leaves the map as it was. Stored entries replace frames of
 * the same name, and lookups give null for absent names.
 */
#include "ZTSpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ZTFileUtils.h"
#include "ZTMacros.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"
#include "platform/PropertyList.h"

namespace {

// The map is reserved to this many names at init, so a typical sheet fills it without rehashing.
constexpr size_t kInitialCapacity = 100;

using platform::PropertyList;

struct FrameGeometry {
    CGRect rect;
    CGPoint offset;
    CGSize originalSize;
};

bool allFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// A field read as a number: a number or a string, absent is 0; other kinds are refused.
bool numberField(const PropertyList& description, const char* key, float* out)
{
    const PropertyList* value = description.find(key);
    if (!value) {
        *out = 0;
        return true;
    }
    // Booleans, arrays and dictionaries make the entry fail. A number string is accepted and
    // converted by floatValue.
    if (!value->isNumber() && !value->isString()) return false;
    *out = value->floatValue();
    return true;
}

bool integerField(const PropertyList& description, const char* key, int* out)
{
    const PropertyList* value = description.find(key);
    if (!value) {
        *out = 0;
        return true;
    }
    // This follows the same rule as numberField, but the value is read as an integer.
    if (!value->isNumber() && !value->isString()) return false;
    *out = value->intValue();
    return true;
}

// A geometry string field; absent reads as the empty string (all zeros).
bool stringField(const PropertyList& description, const char* key, std::string_view* out)
{
    const PropertyList* value = description.find(key);
    if (!value) {
        *out = {};
        return true;
    }
    // Only strings are accepted here; a number refuses the entry.
    if (!value->isString()) return false;
    *out = value->stringValue();
    return true;
}

std::optional<FrameGeometry> readFormat0(const PropertyList& d)
{
    float x, y, w, h, ox, oy;
    int ow, oh;
    // Absent fields read as 0, so an empty dictionary gives a zero rectangle, a zero offset and a
    // zero untrimmed size. Any field of another kind refuses the entry.
    if (!numberField(d, "x", &x) || !numberField(d, "y", &y) || !numberField(d, "width", &w) ||
        !numberField(d, "height", &h) || !numberField(d, "offsetX", &ox) || !numberField(d, "offsetY", &oy) ||
        !integerField(d, "originalWidth", &ow) || !integerField(d, "originalHeight", &oh))
        return std::nullopt;
    // The untrimmed size is read as an integer and its sign dropped (INT_MIN has no positive).
    const float width = std::fabs(float(ow)), height = std::fabs(float(oh));
    // For example, x 2, y 4, width 30, height 20, offsetX 1, offsetY -1, originalWidth -32 and
    // originalHeight 24 give the rect (2,4,30,20), the offset (1,-1) and the size (32,24).
    return FrameGeometry{{{x, y}, {w, h}}, {ox, oy}, {width, height}};
}

std::optional<FrameGeometry> readFormat1(const PropertyList& d)
{
    std::string_view frame, offset, sourceSize;
    if (!stringField(d, "frame", &frame) || !stringField(d, "offset", &offset) ||
        !stringField(d, "sourceSize", &sourceSize))
        return std::nullopt;
    // The three parsed values are indexed as arrays: four numbers for the rectangle and two each
    // for the point and the size.
    const auto r = platform::rectFromString(frame);
    const auto o = platform::pointFromString(offset);
    const auto s = platform::sizeFromString(sourceSize);
    return FrameGeometry{{{r[0], r[1]}, {r[2], r[3]}}, {o[0], o[1]}, {s[0], s[1]}};
}

}  // namespace

bool ZTSpriteFrameCache::init()
{
    spriteFrames_.reserve(kInitialCapacity);
    return true;
}

void ZTSpriteFrameCache::addSpriteFramesWithDictionary(const PropertyList& dictionary, ZTTexture2D* texture)
{
    if (!dictionary.isDictionary()) {
        ZTLOG("ZTSpriteFrameCache: a sprite-frame list must be a dictionary");
        return;
    }
    // A list with no metadata, or with metadata but no format, is read as format 0.
    int format = 0;
    if (const PropertyList* metadata = dictionary.find("metadata")) {
        if (!metadata->isDictionary()) {
            ZTLOG("ZTSpriteFrameCache: \"metadata\" must be a dictionary");
            return;
        }
        if (const PropertyList* value = metadata->find("format")) format = value->intValue();
    }
    // Input, not a programming error: refused with a log line rather than an assertion.
    if (format < 0 || format > 1) {
        ZTLOG("WARNING: format is not supported for ZTSpriteFrameCache addSpriteFramesWithDictionary:texture:");
        return;
    }
    const PropertyList* frames = dictionary.find("frames");
    // A list without frames adds nothing and logs nothing.
    if (!frames) return;
    if (!frames->isDictionary()) {
        ZTLOG("ZTSpriteFrameCache: \"frames\" must be a dictionary");
        return;
    }

    // Every entry is checked before any is added: a bad list adds nothing.
    std::vector<FrameGeometry> geometry;
    geometry.reserve(frames->count());
    for (size_t i = 0; i < frames->count(); ++i) {
        // Values and keys are parallel arrays, so index i pairs an entry with its name.
        const PropertyList& description = frames->values()[i];
        const std::string& name = frames->keys()[i];
        std::optional<FrameGeometry> g;
        // An entry that is not a dictionary leaves g empty and so refuses the whole list.
        if (description.isDictionary()) g = format == 0 ? readFormat0(description) : readFormat1(description);
        if (!g) {
            ZTLOG("ZTSpriteFrameCache: frame \"%s\" has fields of the wrong type; list refused", name.c_str());
            return;
        }
        // An infinite value or a NaN refuses the list, so no frame gets geometry that cannot be
        // drawn.
        if (!allFinite({g->rect.origin.x, g->rect.origin.y, g->rect.size.width, g->rect.size.height, g->offset.x,
                        g->offset.y, g->originalSize.width, g->originalSize.height})) {
            ZTLOG("ZTSpriteFrameCache: frame \"%s\" has a number out of range; list refused", name.c_str());
            return;
        }
        geometry.push_back(*g);
    }
    // Every checked entry was pushed in order and any failure returned early, so geometry[i] still
    // belongs to keys()[i].
    for (size_t i = 0; i < geometry.size(); ++i) {
        const FrameGeometry& g = geometry[i];
        // A frame of the same name is replaced and its old Ref released. The texture is passed
        // through even when it is null.
        spriteFrames_[frames->keys()[i]] = ztMake<ZTSpriteFrame>(
            static_cast<bool (ZTSpriteFrame::*)(ZTTexture2D*, CGRect, CGPoint, CGSize)>(&ZTSpriteFrame::initWithTexture),
            texture, g.rect, g.offset, g.originalSize);
    }
}

void ZTSpriteFrameCache::addSpriteFramesWithFile(const char* file, ZTTexture2D* texture)
{
    ZTAssert(file != nullptr, "Argument must be non-nil");
    std::string error;
    // The path is resolved to a full path first. A read failure is logged with the reader's error
    // text and adds nothing.
    const auto list = platform::readPropertyListFile(ZTFileUtils::fullPathFromRelativePath(file), &error);
    if (!list) {
        ZTLOG("ZTSpriteFrameCache: cannot read the sprite-frame list %s: %s", file, error.c_str());
        return;
    }
    addSpriteFramesWithDictionary(*list, texture);
}

void ZTSpriteFrameCache::addSpriteFramesWithFile(const char* file)
{
    ZTAssert(file != nullptr, "Argument must be non-nil");
    std::string picture = file;
    // The extension is cut only when its dot comes after the last slash. "sheets/hero.plist"
    // becomes "sheets/hero.png", while "data.v2/hero" has no dot after the slash and becomes
    // "data.v2/hero.png".
    const size_t slash = picture.find_last_of('/');
    const size_t dot = picture.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) picture.erase(dot);
    picture += ".png";
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(picture.c_str());
    if (!texture) {
        ZTLOG("ZTSpriteFrameCache: no picture %s for the sprite-frame list %s", picture.c_str(), file);
        return;
    }
    // The list is not read at all when its picture is missing.
    addSpriteFramesWithFile(file, texture);
}

void ZTSpriteFrameCache::addSpriteFrame(ZTSpriteFrame* frame, const std::string& name)
{
    ZTAssert(frame != nullptr, "Argument must be non-nil");
    // The frame is retained by the map, and a frame already stored under this name is released.
    spriteFrames_[name] = Ref(frame, kZTRetain);
}

ZTSpriteFrame* ZTSpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    const auto found = spriteFrames_.find(name);
    // The pointer is not owned by the caller; it stays valid while the cache or someone else holds
    // the frame.
    return found != spriteFrames_.end() ? found->second.get() : nullptr;
}

ZTSprite* ZTSpriteFrameCache::createSpriteWithFrameName(const std::string& name)
{
    // When the name is absent, null is passed on as the frame.
    return ZTSprite::spriteWithSpriteFrame(spriteFrameByName(name));
}

void ZTSpriteFrameCache::removeSpriteFrames() { spriteFrames_.clear(); }

void ZTSpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = spriteFrames_.begin(); it != spriteFrames_.end();) {
        // A retain count of 1 means the map's own Ref is the only holder. The erase call returns
        // the next iterator, so erasing does not skip an entry.
        if (it->second->retainCount() == 1)
            it = spriteFrames_.erase(it);
        else
            ++it;
    }
}

// An absent name leaves the map unchanged.
void ZTSpriteFrameCache::removeSpriteFrameByName(const std::string& name) { spriteFrames_.erase(name); }

std::string ZTSpriteFrameCache::description() const
{
    return ztFormat("<%s = %08X | num of sprite frames =  %i>", className().c_str(), addressTag(),
                    int(spriteFrames_.size()));
}
