// Particle definition files: the fields they set, named and embedded textures, the files that
// are refused, and a definition's particles drawn where they are emitted.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "ReaderTestSupport.h"
#include "Support/ZTInflate.h"
#include "ZTPointParticleSystem.h"
#include "ZTQuadParticleSystem.h"
#include "ZTTextureCache.h"
#include "particles/ParticleTestSupport.h"
#include "platform/PropertyList.h"
#include "support/CallCost.h"
#include "textures/TestPictures.h"

namespace {

using platform::PropertyList;
using readertest::Wrapper;
using testpics::RGBA;

// A gravity-mode definition with every field set apart from the texture.
PropertyList gravityDefinition()
{
    // The root must be a dictionary; a root array is refused below. Integer-like values such as
    // maxParticles are stored as reals, so the loader has to read integer fields from reals for
    // these tests to pass.
    PropertyList d = PropertyList::dictionary();
    // finishColorRed, Green and Blue are left out, yet endColor is expected as {0, 0, 0, 0.5}. So
    // colour keys that are absent read as 0, as do the variance keys left out.
    const std::pair<const char*, double> numbers[] = {
        {"maxParticles", 8},        {"angle", 90},
        {"angleVariance", 10},      {"duration", -1},
        {"blendFuncSource", 770},   {"blendFuncDestination", 1},
        {"startColorRed", 1},       {"startColorGreen", 0.5},
        {"startColorBlue", 0.25},   {"startColorAlpha", 1},
        {"startColorVarianceRed", 0.1}, {"finishColorAlpha", 0.5},
        {"finishColorVarianceGreen", 0.2}, {"startParticleSize", 8},
        {"startParticleSizeVariance", 1}, {"finishParticleSize", 4},
        {"finishParticleSizeVariance", 2}, {"sourcePositionx", 32},
        {"sourcePositiony", 24},    {"sourcePositionVariancex", 3},
        {"sourcePositionVariancey", 4}, {"emitterType", 0},
        {"gravityx", 1},            {"gravityy", -2},
        {"speed", 5},               {"speedVariance", 6},
        {"radialAcceleration", 7},  {"radialAccelVariance", 8},
        {"tangentialAcceleration", 9}, {"tangentialAccelVariance", 10},
        {"particleLifespan", 2},    {"particleLifespanVariance", 0.5},
    };
    for (const auto& [key, value] : numbers) d.set(key, PropertyList::real(value));
    return d;
}

// The picture as base64 text of its compressed PNG file.
std::string embeddedPicture(const std::vector<uint8_t>& png, Wrapper wrapper)
{
    // Compression comes first, then base64. The loader must undo them in the opposite order:
    // base64, then inflate, then picture decoding. The refusal messages tested below follow that
    // order.
    return readertest::base64Encode(readertest::deflateBytes(png, wrapper));
}

// An 8 by 8 picture of opaque red, small enough to check both its content size and its colour on
// screen.
std::vector<uint8_t> redPNG() { return testpics::pngOf(8, 8, false, [](uint32_t, uint32_t) { return RGBA{255, 0, 0, 255}; }); }

// Counts destroyed systems, to see that a refused file leaves nothing behind.
class CountedQuadSystem : public ZTQuadParticleSystem {
public:
    // Runs for every destroyed instance, including one that a refused load frees.
    ~CountedQuadSystem() override { ++destroyed; }
    // inline static, so every instance shares one counter with no separate definition; each
    // refusal test sets it to 0 first.
    static inline int destroyed = 0;
};

// Each test gets a fresh resource folder and pool. TearDown clears the shared texture cache.
class ZTParticleDefinitionTest : public particletest::ParticleGLTest {
protected:
    void TearDown() override
    {
        // The cache outlives each test, so it is purged before the base fixture's own teardown.
        // Otherwise a texture cached under "ball.png" or "inside.png" would satisfy the next
        // test's lookup without any decoding.
        ZTTextureCache::purgeSharedTextureCache();
        ParticleGLTest::TearDown();
    }

    // Writes `d` as "name" (XML) into the resource folder.
    void write(const PropertyList& d, const std::string& name = "effect.plist")
    {
        // An ASSERT in this void helper returns only from the helper, so the test goes on even
        // when writing failed.
        const auto bytes = platform::writePropertyList(d, platform::PropertyListFormat::XML);
        ASSERT_TRUE(bytes.has_value());
        testpics::writeFile(folder.file(name), std::vector<uint8_t>(bytes->begin(), bytes->end()));
    }
    // Every load writes to the same effect.plist, so a second load in one test reads the newest
    // definition.
    template <class System = ZTQuadParticleSystem>
    System* load(const PropertyList& d)
    {
        write(d);
        // A bare name, looked up in the resource folder.
        return ZTParticleSystem::particleWithFile<System>("effect.plist");
    }
    // Takes the definition by value and returns the changed copy, so the caller's definition stays
    // as it was.
    PropertyList withPicture(PropertyList d, const char* name = "ball.png")
    {
        // The picture file is written first, so the name set below points at a file that exists.
        testpics::writeFile(folder.file(name), redPNG());
        d.set("textureFileName", PropertyList::string(name));
        return d;
    }

    // Declared before the pool, so the pool is destroyed first and lets go of the loaded systems
    // while the folder still exists.
    testpics::ResourceFolder folder;
    // The pool lasts as long as the fixture, so systems created during a test stay alive until it
    // ends; the tests hold only raw pointers to them.
    ZTAutoreleasePool pool;
};

TEST_F(ZTParticleDefinitionTest, GravityDefinitionSetsEveryField)
{
    // withPicture adds ball.png, so the texture comes from a file rather than embedded data.
    ZTQuadParticleSystem* s = load(withPicture(gravityDefinition()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->totalParticles(), 8);
    EXPECT_EQ(s->angle(), 90);
    EXPECT_EQ(s->angleVar(), 10);
    // A duration of -1 is kept as it stands.
    EXPECT_EQ(s->duration(), -1);
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{770, 1}));
    // 0.5 and 0.25 are exact in float, so the exact comparisons hold.
    EXPECT_EQ(s->startColor(), (ztColor4F{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(s->startColorVar(), (ztColor4F{0.1f, 0, 0, 0}));
    EXPECT_EQ(s->endColor(), (ztColor4F{0, 0, 0, 0.5f}));
    EXPECT_EQ(s->endColorVar(), (ztColor4F{0, 0.2f, 0, 0}));
    EXPECT_EQ(s->startSize(), 8);
    EXPECT_EQ(s->startSizeVar(), 1);
    EXPECT_EQ(s->endSize(), 4);
    EXPECT_EQ(s->endSizeVar(), 2);
    EXPECT_EQ(s->position(), (CGPoint{32, 24}));
    EXPECT_EQ(s->posVar(), (CGPoint{3, 4}));
    EXPECT_EQ(s->emitterMode(), kZTParticleModeGravity);
    EXPECT_EQ(s->gravity(), (CGPoint{1, -2}));
    EXPECT_EQ(s->speed(), 5);
    EXPECT_EQ(s->speedVar(), 6);
    EXPECT_EQ(s->radialAccel(), 7);
    EXPECT_EQ(s->radialAccelVar(), 8);
    EXPECT_EQ(s->tangentialAccel(), 9);
    EXPECT_EQ(s->tangentialAccelVar(), 10);
    EXPECT_EQ(s->life(), 2);
    EXPECT_EQ(s->lifeVar(), 0.5f);
    // 8 particles over a life of 2 s gives 8 / 2 = 4 a second.
    EXPECT_EQ(s->emissionRate(), 4);  // the capacity over one life
    // No spin key is set, so startSpin stays 0.
    EXPECT_EQ(s->startSpin(), 0);
    // The texture is cached under the name exactly as the file gives it.
    EXPECT_EQ(s->texture(), ZTTextureCache::sharedTextureCache()->textureForKey("ball.png"));
    EXPECT_NE(s->texture(), nullptr);
}

TEST_F(ZTParticleDefinitionTest, RadiusDefinitionEndsItsParticlesAtExactlyTheMinimumRadius)
{
    PropertyList d = withPicture(gravityDefinition());
    // emitterType 1 switches to radius mode; 2 is refused below.
    d.set("emitterType", PropertyList::integer(1));
    d.set("maxRadius", PropertyList::real(100));
    d.set("maxRadiusVariance", PropertyList::real(5));
    // endRadius takes minRadius, and endRadiusVar is 0 since no variance key for it is set.
    d.set("minRadius", PropertyList::real(0));
    d.set("rotatePerSecond", PropertyList::real(45));
    d.set("rotatePerSecondVariance", PropertyList::real(3));
    // A life variance of 0 fixes the life at exactly 2 s, which the last check depends on.
    d.set("particleLifespanVariance", PropertyList::real(0));
    ZTQuadParticleSystem* s = load(d);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->emitterMode(), kZTParticleModeRadius);
    EXPECT_EQ(s->startRadius(), 100);
    EXPECT_EQ(s->startRadiusVar(), 5);
    EXPECT_EQ(s->endRadius(), 0);
    EXPECT_EQ(s->endRadiusVar(), 0);
    EXPECT_EQ(s->rotatePerSecond(), 45);
    EXPECT_EQ(s->rotatePerSecondVar(), 3);
    // addParticle emits one particle immediately, without an update.
    ASSERT_TRUE(s->addParticle());
    const sZTParticle& p = s->particles()[0];
    // The start radius lies within the variance of 5 around 100.
    EXPECT_LE(std::fabs(p.mode.B.radius - 100), 5);
    // Over the whole life of 2 s the radius falls to 0.
    EXPECT_NEAR(p.mode.B.radius + p.mode.B.deltaRadius * 2, 0, 1e-4);
}

// The same fixture, run once for each wrapper.
class ZTParticleEmbeddedTest : public ZTParticleDefinitionTest, public ::testing::WithParamInterface<Wrapper> {};

TEST_P(ZTParticleEmbeddedTest, AnEmbeddedPictureBecomesTheCachedTexture)
{
    PropertyList d = gravityDefinition();
    // No file of this name exists in the folder, so only the embedded data can supply the texture.
    d.set("textureFileName", PropertyList::string("inside.png"));
    d.set("textureImageData", PropertyList::string(embeddedPicture(redPNG(), GetParam())));
    ZTQuadParticleSystem* s = load(d);
    ASSERT_NE(s, nullptr);
    ZTTexture2D* cached = ZTTextureCache::sharedTextureCache()->textureForKey("inside.png");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(s->texture(), cached);
    // 8 by 8, the size of redPNG.
    EXPECT_EQ(cached->contentSize(), (CGSize{8, 8}));

    // A second file of that name finds the cached picture and decodes nothing.
    d.set("textureImageData", PropertyList::string("not base64 at all ="));
    ZTQuadParticleSystem* again = load(d);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->texture(), cached);
}

INSTANTIATE_TEST_SUITE_P(Wrappers, ZTParticleEmbeddedTest, ::testing::Values(Wrapper::Gzip, Wrapper::Zlib));

TEST_F(ZTParticleDefinitionTest, ANamedPictureThatExistsWinsOverTheEmbeddedOne)
{
    PropertyList d = withPicture(gravityDefinition());
    // Data that would be refused if decoded, so a successful load shows the named file on disk was
    // used.
    d.set("textureImageData", PropertyList::string("broken"));
    ZTQuadParticleSystem* s = load(d);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture(), ZTTextureCache::sharedTextureCache()->textureForKey("ball.png"));
}

TEST_F(ZTParticleDefinitionTest, ALifeOfZeroEmitsNothingAndItsParticlesComputeNoRates)
{
    PropertyList d = withPicture(gravityDefinition());
    // Setting both life and variance to 0 gives every particle a life of exactly 0.
    d.set("particleLifespan", PropertyList::real(0));
    d.set("particleLifespanVariance", PropertyList::real(0));
    ZTQuadParticleSystem* s = load(d);
    ASSERT_NE(s, nullptr);
    // With a life of 0 the rate is 0, so a one-second update adds no particle.
    EXPECT_EQ(s->emissionRate(), 0);
    s->update(1);
    EXPECT_EQ(s->particleCount(), 0);
    // A particle added by hand still gets a zero life and zero deltas, since no rate is worked out
    // over a life of 0.
    ASSERT_TRUE(s->addParticle());
    const sZTParticle& p = s->particles()[0];
    EXPECT_EQ(p.timeToLive, 0);
    EXPECT_EQ(p.deltaColor, (ztColor4F{0, 0, 0, 0}));
    EXPECT_EQ(p.deltaSize, 0);
    EXPECT_EQ(p.deltaRotation, 0);
}

TEST_F(ZTParticleDefinitionTest, BothRenderersLoadWithTheirOwnBuffers)
{
    // One definition loaded into both renderers, each loading from a freshly written effect.plist.
    PropertyList d = withPicture(gravityDefinition());
    ZTQuadParticleSystem* quads = load<ZTQuadParticleSystem>(d);
    ASSERT_NE(quads, nullptr);
    // Each renderer allocates its own buffer: quads for one, vertices for the other.
    EXPECT_NE(quads->quads(), nullptr);
    ZTPointParticleSystem* points = load<ZTPointParticleSystem>(d);
    ASSERT_NE(points, nullptr);
    EXPECT_NE(points->vertices(), nullptr);
}

// One change to the valid definition, and the text its refusal must log.
struct RefusedDefinition {
    const char* name;
    const char* key;  // set to `value`, or removed when `value` is null
    std::optional<PropertyList> value;
    const char* logged;  // a text the refusal's log line holds
};

class ZTParticleRefusedTest : public ZTParticleDefinitionTest, public ::testing::WithParamInterface<RefusedDefinition> {};

// Each case changes one key of a valid definition. The loader must return null, destroy exactly
// the one system it built, and log the expected text.
TEST_P(ZTParticleRefusedTest, IsRefusedAndLeavesNothingBehind)
{
    PropertyList d = withPicture(gravityDefinition());
    // nullopt removes the key, which is how missing fields are tested.
    if (GetParam().value) d.set(GetParam().key, *GetParam().value);
    else d.remove(GetParam().key);
    write(d);
    // Reset after writing, so only the load below is counted.
    CountedQuadSystem::destroyed = 0;
    ::testing::internal::CaptureStderr();
    // Loading as CountedQuadSystem makes the refused system's destructor count.
    EXPECT_EQ(ZTParticleSystem::particleWithFile<CountedQuadSystem>("effect.plist"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Exactly 1 means the system was built and then freed once, not kept and not destroyed twice.
    EXPECT_EQ(CountedQuadSystem::destroyed, 1);
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

// A missing maxParticles reads as capacity 0; 16385, the largest int and -1 are each quoted in the
// log. Non-finite values for speed, life and a colour variance are refused. So are texture names
// that are missing, empty or not a string, and a named picture that is absent with no embedded
// data.
INSTANTIATE_TEST_SUITE_P(
    Files, ZTParticleRefusedTest,
    ::testing::Values(
        RefusedDefinition{"NoCapacity", "maxParticles", std::nullopt, "capacity 0 outside"},
        RefusedDefinition{"CapacityBeyond16BitIndices", "maxParticles", PropertyList::integer(16385),
                          "capacity 16385 outside"},
        RefusedDefinition{"CapacityOverflowingQuadBytes", "maxParticles", PropertyList::integer(0x7FFFFFFF),
                          "capacity 2147483647 outside"},
        RefusedDefinition{"NegativeCapacity", "maxParticles", PropertyList::integer(-1), "capacity -1 outside"},
        RefusedDefinition{"EmitterType2", "emitterType", PropertyList::integer(2),
                          "Invalid emitterType in config file"},
        RefusedDefinition{"InfiniteSpeed", "speed", PropertyList::real(INFINITY), "speed in"},
        RefusedDefinition{"NaNLife", "particleLifespan", PropertyList::real(NAN), "particleLifespan in"},
        RefusedDefinition{"InfiniteColourVariance", "finishColorVarianceAlpha", PropertyList::real(-INFINITY),
                          "finishColorVarianceAlpha in"},
        RefusedDefinition{"NoTextureName", "textureFileName", std::nullopt, "names no textureFileName"},
        RefusedDefinition{"EmptyTextureName", "textureFileName", PropertyList::string(""),
                          "names no textureFileName"},
        RefusedDefinition{"TextureNameNotAString", "textureFileName", PropertyList::integer(3),
                          "names no textureFileName"},
        RefusedDefinition{"MissingPictureWithoutData", "textureFileName", PropertyList::string("absent.png"),
                          "ZTParticleSystem: error loading the texture"}),
    [](const auto& param) { return std::string(param.param.name); });

// One bad textureImageData text, and the text its refusal must log.
struct RefusedEmbedding {
    const char* name;
    std::string data;
    const char* logged;  // a text the refusal's log line holds
};

class ZTParticleRefusedEmbeddingTest : public ZTParticleDefinitionTest,
                                       public ::testing::WithParamInterface<RefusedEmbedding> {};

// The texture can come only from the embedded data. Bad data must refuse the load and leave
// nothing cached under the name.
TEST_P(ZTParticleRefusedEmbeddingTest, IsRefused)
{
    PropertyList d = gravityDefinition();
    d.set("textureFileName", PropertyList::string("inside.png"));
    d.set("textureImageData", PropertyList::string(GetParam().data));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load(d), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    EXPECT_EQ(ZTTextureCache::sharedTextureCache()->textureForKey("inside.png"), nullptr);
}

// "T=" fails base64, as in the base64 tests. A PNG that was never compressed fails to inflate, and
// bytes that inflate but are no picture fail decoding. Half a gzip stream fails to inflate.
INSTANTIATE_TEST_SUITE_P(
    Data, ZTParticleRefusedEmbeddingTest,
    ::testing::Values(RefusedEmbedding{"NotBase64", "T=", "ZTParticleSystem: error decoding textureImageData"},
                      RefusedEmbedding{"NotCompressed", readertest::base64Encode(redPNG()),
                                       "ZTParticleSystem: error ungzipping textureImageData"},
                      RefusedEmbedding{"NotAPicture", embeddedPicture({1, 2, 3, 4, 5}, Wrapper::Gzip), "is no picture"},
                      RefusedEmbedding{"CutStream", readertest::base64Encode([] {
                                           auto packed = readertest::deflateBytes(redPNG(), Wrapper::Gzip);
                                           // Keeping half the bytes makes the stream end before
                                           // its end marker.
                                           packed.resize(packed.size() / 2);
                                           return packed;
                                       }()),
                                       "ZTParticleSystem: error ungzipping textureImageData"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZTParticleDefinitionTest, AnEmbeddedPictureInflatingPastThePictureLimitIsRefusedCheaply)
{
    // About 65 KB of deflate data for one byte more than a picture file may hold.
    PropertyList d = gravityDefinition();
    d.set("textureFileName", PropertyList::string("inside.png"));
    // kZTInflatePictureMaxBytes + 1 zero bytes compress to a small payload, which must be refused
    // once inflating passes the picture limit.
    d.set("textureImageData",
          PropertyList::string(embeddedPicture(std::vector<uint8_t>(kZTInflatePictureMaxBytes + 1, 0), Wrapper::Gzip)));
    write(d);
    ::testing::internal::CaptureStderr();
    // Run in a child, so any memory allocated for the inflated payload would show in its cost.
    const testsupport::CallCost cost = testsupport::measureInChild(
        [] { return ZTParticleSystem::particleWithFile<ZTQuadParticleSystem>("effect.plist") == nullptr; });
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The answer and the measurements are read only after the child has reported.
    ASSERT_TRUE(cost.reported);
    EXPECT_TRUE(cost.answer);
    EXPECT_NE(log.find("error ungzipping textureImageData"), std::string::npos) << log;
    // Under one second, well short of inflating the whole payload.
    EXPECT_LT(cost.seconds, 1.0);
    // The payload is measured before anything is allocated for it.
    EXPECT_LT(cost.extraKilobytes, 16 * 1024);
}

TEST_F(ZTParticleDefinitionTest, PointSizesAndFilesThatAreNoDefinitionsAreRefused)
{
    PropertyList d = withPicture(gravityDefinition());
    // A start size of 65 is refused for the point renderer.
    d.set("startParticleSize", PropertyList::real(65));
    EXPECT_EQ(load<ZTPointParticleSystem>(d), nullptr);
    d.set("startParticleSize", PropertyList::real(8));
    // A finish size of -2 is refused, while -1 below is accepted.
    d.set("finishParticleSize", PropertyList::real(-2));
    EXPECT_EQ(load<ZTPointParticleSystem>(d), nullptr);
    d.set("finishParticleSize", PropertyList::real(-1));
    EXPECT_NE(load<ZTPointParticleSystem>(d), nullptr);

    ::testing::internal::CaptureStderr();
    // A missing file logs and gives null.
    EXPECT_EQ(ZTParticleSystem::particleWithFile<ZTQuadParticleSystem>("absent.plist"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Particles: file not found"), std::string::npos) << log;
    // Four bytes that are no property list.
    testpics::writeFile(folder.file("junk.plist"), std::vector<uint8_t>{'n', 'o', 'p', 'e'});
    EXPECT_EQ(ZTParticleSystem::particleWithFile<ZTQuadParticleSystem>("junk.plist"), nullptr);
    // A property list whose root is an array, not a dictionary.
    write(PropertyList::array(), "list.plist");
    EXPECT_EQ(ZTParticleSystem::particleWithFile<ZTQuadParticleSystem>("list.plist"), nullptr);
}

TEST_F(ZTParticleDefinitionTest, ItsParticlesAreDrawnWhereTheyAreEmitted)
{
    PropertyList d = gravityDefinition();
    // With every variance, gravity, speed and acceleration removed, the particle stays at the
    // source position (32, 24).
    for (const char* key : {"angleVariance", "startColorVarianceRed", "finishColorVarianceGreen",
                            "startParticleSizeVariance", "finishParticleSizeVariance", "sourcePositionVariancex",
                            "sourcePositionVariancey", "gravityx", "gravityy", "speed", "speedVariance",
                            "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
                            "tangentialAccelVariance", "particleLifespanVariance"})
        d.remove(key);
    // All colours are 1, so the tint leaves the red picture as it is.
    for (const char* key : {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
                            "finishColorGreen", "finishColorBlue", "finishColorAlpha"})
        d.set(key, PropertyList::real(1));
    d.set("blendFuncSource", PropertyList::integer(1));
    d.set("blendFuncDestination", PropertyList::integer(771));
    d.set("startParticleSize", PropertyList::real(8));
    d.set("finishParticleSize", PropertyList::real(-1));
    d.set("particleLifespan", PropertyList::real(1));  // 8 particles a second
    d.set("textureFileName", PropertyList::string("drawn.png"));
    // The texture comes only from the embedded data, under a name no other test uses.
    d.set("textureImageData", PropertyList::string(embeddedPicture(redPNG(), Wrapper::Gzip)));
    ZTQuadParticleSystem* s = load(d);
    ASSERT_NE(s, nullptr);
    // 8 a second for 0.2 s is 1.6 particles, so exactly one whole particle is emitted.
    s->update(0.2f);
    ASSERT_EQ(s->particleCount(), 1);
    s->visit();
    // The source position shows the picture's red. (29, 21) lies 3 pixels off on each axis, still
    // inside the 8 pixel square. (40, 24) is 8 pixels away, past the half width of 4, and (10, 50)
    // is far off; both stay clear.
    EXPECT_EQ(gl->readPixel(32, 24), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(gl->readPixel(29, 21), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(gl->readPixel(40, 24), (ztColor4B{0, 0, 0, 0}));
    EXPECT_EQ(gl->readPixel(10, 50), (ztColor4B{0, 0, 0, 0}));
}

}  // namespace
