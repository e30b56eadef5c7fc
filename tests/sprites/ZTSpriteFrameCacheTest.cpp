// Frames, animations and the frame cache filled from sprite-frame lists in both formats;
// lists that are not sprite-frame lists are refused with a log line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "SpriteTestSupport.h"
#include "ZTSprite.h"
#include "ZTSpriteFrameCache.h"
#include "platform/PropertyList.h"
#include "support/BinaryPropertyLists.h"

using namespace spritetest;
using platform::PropertyList;

namespace {

// SetUp gives each test a fresh 64 × 64 white texture. TearDown purges the shared cache so frames
// never carry over from one test into the next.
class ZTSpriteFrameCacheTest : public SpriteTest {
protected:
    void SetUp() override { texture = whitePicture("frames", 64, 64); }
    // The cache is a shared singleton, so without this purge, frame counts in later tests would
    // include frames added here.
    void TearDown() override { ZTSpriteFrameCache::purgeSharedSpriteFrameCache(); }
    ZTSpriteFrameCache* cache() { return ZTSpriteFrameCache::sharedSpriteFrameCache(); }
    ZTSpriteFrame* frame(const char* name) { return cache()->spriteFrameByName(name); }

    ZTTexture2D* texture = nullptr;
    ResourcePath data{kDataDir.string()};
};

TEST_F(ZTSpriteFrameCacheTest, FormatZeroListGivesRectanglesOffsetsAndUnsignedUntrimmedSizes)
{
    cache()->addSpriteFramesWithFile("hero.plist", texture);
    // hero.plist names two frames, and a format-zero list adds exactly those.
    EXPECT_EQ(cache()->frameCount(), 2u);
    ZTSpriteFrame* run1 = frame("hero_run1.png");
    ASSERT_NE(run1, nullptr);
    EXPECT_EQ(run1->rect(), (CGRect{{0, 0}, {30, 40}}));
    EXPECT_EQ(run1->offset(), (CGPoint{1.5f, -2}));
    // The untrimmed size comes out as a positive 64 even though the list stores the width
    // negative.
    EXPECT_EQ(run1->originalSize(), (CGSize{64, 48}));  // "originalWidth" −64
    EXPECT_EQ(run1->texture(), texture);
    EXPECT_EQ(frame("hero_run2.png")->rect(), (CGRect{{32, 0}, {28, 40}}));
}

// This fixture is parameterised over two files holding the same list, one binary and one XML. Both
// must yield the same geometry.
class ZTSpriteFrameCacheFormatOneTest : public ZTSpriteFrameCacheTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ZTSpriteFrameCacheFormatOneTest, FormatOneListReadsTheGeometryStrings)
{
    cache()->addSpriteFramesWithFile(GetParam(), texture);
    ZTSpriteFrame* a = frame("ship_a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect(), (CGRect{{2, 4}, {30, 40}}));
    EXPECT_EQ(a->offset(), (CGPoint{3, -2}));
    EXPECT_EQ(a->originalSize(), (CGSize{64, 64}));
    EXPECT_EQ(frame("ship_b.png")->rect(), (CGRect{{34, 4}, {16, 16}}));

    // The trimmed frame places the sprite's quad inside the untrimmed box.
    ZTSprite* sprite = cache()->createSpriteWithFrameName("ship_a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), (CGSize{64, 64}));
    // The offset position centres the trimmed rect in the untrimmed box, then adds the frame
    // offset. For x: (64 − 30) / 2 + 3 = 20. For y: (64 − 40) / 2 − 2 = 10.
    EXPECT_EQ(sprite->offsetPosition(), (CGPoint{20, 10}));
}

// The name generator maps parameter index 0, ships.plist, to "binary" and index 1 to "xml".
INSTANTIATE_TEST_SUITE_P(Files, ZTSpriteFrameCacheFormatOneTest, ::testing::Values("ships.plist", "ships_xml.plist"),
                         [](const auto& test) { return test.index == 0 ? std::string("binary") : std::string("xml"); });

// The list is built in memory with no "metadata" entry, so it is read as format zero.
TEST_F(ZTSpriteFrameCacheTest, ListWithoutMetadataIsFormatZeroAndAddingAgainReplacesByName)
{
    PropertyList description;
    description.set("x", PropertyList::integer(1));
    // The width given as the text "5" is read as the number 5.
    description.set("width", PropertyList::string("5"));  // numbers may come as text
    PropertyList frames;
    frames.set("a", description);
    PropertyList list;
    list.set("frames", frames);
    // This frame is added directly, so the test can show that re-adding a list leaves frames of
    // other names in place.
    cache()->addSpriteFrame(ZTSpriteFrame::frameWithTexture(texture, {{9, 9}, {9, 9}}, CGPointZero), "keep");
    cache()->addSpriteFramesWithDictionary(list, texture);
    // Fields the description lacks come out as 0: y and height here, giving {1, 0, 5, 0}.
    EXPECT_EQ(frame("a")->rect(), (CGRect{{1, 0}, {5, 0}}));

    // The changed description is set back into frames and frames back into list, so the second add
    // reads x = 2.
    description.set("x", PropertyList::integer(2));
    frames.set("a", description);
    list.set("frames", frames);
    cache()->addSpriteFramesWithDictionary(list, texture);
    // A second add under the same name replaces frame "a" rather than keeping the first.
    EXPECT_EQ(frame("a")->rect().origin.x, 2);
    EXPECT_NE(frame("keep"), nullptr);
}

// name labels the test case, xml is written verbatim as the file's content, and log is a substring
// the captured error output must contain.
struct BadList {
    const char* name;
    const char* xml;
    const char* log;
};

class ZTSpriteFrameCacheRefusalTest : public ZTSpriteFrameCacheTest, public ::testing::WithParamInterface<BadList> {};

// Each bad list is written as bad.plist into a temporary resource folder, loaded with stderr
// captured, and then checked both for an empty cache and for the expected log text.
TEST_P(ZTSpriteFrameCacheRefusalTest, BadListAddsNothingAndSaysWhy)
{
    testpics::ResourceFolder folder;
    testpics::writeFile(folder.file("bad.plist"), reinterpret_cast<const uint8_t*>(GetParam().xml),
                        std::strlen(GetParam().xml));
    ::testing::internal::CaptureStderr();
    cache()->addSpriteFramesWithFile("bad.plist", texture);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Several cases put a valid frame "ok" before the bad one. A count of 0 therefore shows that
    // the whole list is refused, not just the bad entry.
    EXPECT_EQ(cache()->frameCount(), 0u);
    EXPECT_NE(log.find(GetParam().log), std::string::npos) << log;
}

// The body is spliced between the plist header and closing tag by string-literal concatenation.
#define PLIST(body) "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" body "</plist>"
// This is a well-formed format-zero frame entry, included in bad lists so that any partial add
// would show up as a nonzero count.
#define GOOD_FRAME "<key>ok</key><dict><key>x</key><integer>1</integer></dict>"

INSTANTIATE_TEST_SUITE_P(
    Cases, ZTSpriteFrameCacheRefusalTest,
    ::testing::Values(
        BadList{"truncated", PLIST("<dict><key>frames</key><dict>"), "cannot read the sprite-frame list bad.plist"},
        BadList{"empty", "", "cannot read the sprite-frame list"},
        BadList{"format_two", PLIST("<dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
                                    "<key>frames</key><dict>" GOOD_FRAME "</dict></dict>"),
                "zest2d: WARNING: format is not supported for ZTSpriteFrameCache addSpriteFramesWithDictionary:texture:"},
        BadList{"format_negative", PLIST("<dict><key>metadata</key><dict><key>format</key><integer>-1</integer></dict>"
                                         "<key>frames</key><dict>" GOOD_FRAME "</dict></dict>"),
                "WARNING: format is not supported"},
        BadList{"not_a_dictionary", PLIST("<array><string>frames</string></array>"), "must be a dictionary"},
        BadList{"frames_array", PLIST("<dict><key>frames</key><array/></dict>"), "\"frames\" must be a dictionary"},
        BadList{"field_dict", PLIST("<dict><key>frames</key><dict>" GOOD_FRAME
                                    "<key>bad</key><dict><key>x</key><dict/></dict></dict></dict>"),
                "frame \"bad\" has fields of the wrong type"},
        BadList{"description_string", PLIST("<dict><key>frames</key><dict>" GOOD_FRAME
                                            "<key>bad</key><string>x</string></dict></dict>"),
                "frame \"bad\" has fields of the wrong type"},
        BadList{"format_one_number", PLIST("<dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
                                           "<key>frames</key><dict><key>bad</key><dict><key>frame</key>"
                                           "<integer>3</integer></dict></dict></dict>"),
                "frame \"bad\" has fields of the wrong type"},
        BadList{"huge", PLIST("<dict><key>frames</key><dict><key>big</key><dict><key>width</key><real>1e300</real>"
                              "</dict></dict></dict>"),
                "frame \"big\" has a number out of range"}),
    [](const auto& test) { return std::string(test.param.name); });

// The list is built from shared arrays so that, once expanded, it passes the 262144-value limit
// named in the expected log line. Nothing may be added.
TEST_F(ZTSpriteFrameCacheTest, ListExpandingPastTheValueLimitIsRefusedWithALogLine)
{
    testpics::ResourceFolder folder;
    testpics::writeFile(folder.file("expanding.plist"), testsupport::binaryListOfSharedArrays(3, 1200));
    ::testing::internal::CaptureStderr();
    cache()->addSpriteFramesWithFile("expanding.plist", texture);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache()->frameCount(), 0u);
    EXPECT_NE(log.find("cannot read the sprite-frame list expanding.plist: property list holds more than 262144 values"),
              std::string::npos)
        << log;
}

// No texture is passed here, so the picture is taken from the list's own name with a .png ending:
// hero.plist loads hero.png.
TEST_F(ZTSpriteFrameCacheTest, ListNamedLikeItsPictureLoadsThatPicture)
{
    testpics::ResourceFolder folder;
    testpics::writeFile(folder.file("hero.png"), testpics::pngOf(64, 64, true, [](uint32_t, uint32_t) {
                            return RGBA{1, 2, 3, 255};
                        }));
    std::filesystem::copy_file(kDataDir / "hero.plist", folder.file("hero.plist"));
    cache()->addSpriteFramesWithFile("hero.plist");
    ASSERT_NE(frame("hero_run1.png"), nullptr);
    // The frames point at the very texture the texture cache now holds under "hero.png".
    EXPECT_EQ(frame("hero_run1.png")->texture(), ZTTextureCache::sharedTextureCache()->textureForKey("hero.png"));

    ::testing::internal::CaptureStderr();
    // The derived picture name, nopicture.png, does not exist, and the log says so.
    cache()->addSpriteFramesWithFile("nopicture.plist");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no picture nopicture.png"), std::string::npos);
}

TEST_F(ZTSpriteFrameCacheTest, RemovalsDropByNameOrWhenOnlyTheCacheHoldsAFrame)
{
    cache()->addSpriteFramesWithFile("hero.plist", texture);
    // The extra retain keeps hero_run2.png alive beyond the cache's own hold.
    Ref<ZTSpriteFrame> held(frame("hero_run2.png"), kZTRetain);
    // Only frames held by nothing but the cache are dropped, so run1 goes and the retained run2
    // stays.
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(frame("hero_run1.png"), nullptr);
    EXPECT_EQ(frame("hero_run2.png"), held.get());
    // Removal by name drops the frame even though the test still holds it.
    cache()->removeSpriteFrameByName("hero_run2.png");
    EXPECT_EQ(cache()->frameCount(), 0u);
    cache()->addSpriteFrame(held, "again");
    // Removing all frames ignores outside holders too, as shown by the retained frame re-added
    // under "again".
    cache()->removeSpriteFrames();
    EXPECT_EQ(cache()->frameCount(), 0u);
    EXPECT_EQ(cache()->description().find("| num of sprite frames =  0>") != std::string::npos, true);
}

TEST_F(ZTSpriteFrameCacheTest, FramesCopyAndDescribeThemselves)
{
    ZTSpriteFrame* original = ZTSpriteFrame::frameWithTexture(texture, {{1, 2}, {3, 4}}, {5, 6}, {7, 8});
    // The copy is a distinct object that shares the texture and repeats the rect, offset and
    // untrimmed size.
    Ref<ZTSpriteFrame> copy = original->copy();
    EXPECT_NE(copy.get(), original);
    EXPECT_EQ(copy->texture(), texture);
    EXPECT_EQ(copy->rect(), original->rect());
    EXPECT_EQ(copy->offset(), original->offset());
    EXPECT_EQ(copy->originalSize(), original->originalSize());
    EXPECT_NE(original->description().find(ztFormat("| TextureName=%d, Rect = (1.00,2.00,3.00,4.00)>", int(texture->name()))),
              std::string::npos);
    // When no untrimmed size is given, it equals the rect's size, here 3 × 4.
    EXPECT_EQ(ZTSpriteFrame::frameWithTexture(texture, {{0, 0}, {3, 4}}, CGPointZero)->originalSize(), (CGSize{3, 4}));
}

TEST_F(ZTSpriteFrameCacheTest, AnimationCopiesTheFramesItIsGiven)
{
    ZTArray* frames = ZTArray::array();
    frames->addObject(ZTSpriteFrame::frameWithTexture(texture, {{0, 0}, {8, 8}}, CGPointZero));
    ZTAnimation* animation = ZTAnimation::animationWithName("blink", 0.25f, frames);
    // This frame is added after the animation was made, and the count of 1 shows the animation
    // kept its own copy of the array.
    frames->addObject(ZTSpriteFrame::frameWithTexture(texture, {{8, 0}, {8, 8}}, CGPointZero));
    EXPECT_EQ(animation->frames()->count(), 1u);
    EXPECT_EQ(animation->delay(), 0.25f);

    animation->addFrame(static_cast<ZTSpriteFrame*>(animation->frames()->objectAtIndex(0)));  // frames may repeat
    // A frame built from a file name covers the whole picture, 192 × 24 for fps_images.png.
    animation->addFrameWithFilename("fps_images.png");
    ASSERT_EQ(animation->frames()->count(), 3u);
    auto* whole = static_cast<ZTSpriteFrame*>(animation->frames()->objectAtIndex(2));
    EXPECT_EQ(whole->rect(), (CGRect{{0, 0}, {192, 24}}));
    EXPECT_NE(animation->description().find("| name=blink, frames=3>"), std::string::npos);
    // An animation made with only a name starts with no frames.
    EXPECT_EQ(ZTAnimation::animationWithName("empty")->frames()->count(), 0u);
}

}  // namespace
