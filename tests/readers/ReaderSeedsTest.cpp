// The reader fuzz targets' seed files (written by scripts/make-reader-seeds) are files the
// readers take, so fuzzing starts from inputs that reach deep into them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Support/ZTBase64.h"
#include "Support/ZTInflate.h"
#include "Support/ZTTGAImage.h"
#include "ZTAutoreleasePool.h"
#include "ZTQuadParticleSystem.h"
#include "ZTTextureCache.h"
#include "particles/ParticleTestSupport.h"
#include "sprites/SpriteTestSupport.h"

namespace {

// Beside the resource folder in the source tree.
const std::filesystem::path kSeedCorpus =
    std::filesystem::canonical(std::filesystem::path(ZT_RESOURCE_DIR) / ".." / "fuzz" / "corpus");

// Every entry of the target's corpus folder, in whatever order directory_iterator yields, which is
// unspecified. A missing folder throws.
std::vector<std::filesystem::path> seedFiles(const char* target)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSeedCorpus / target)) files.push_back(entry.path());
    return files;
}

// The whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string seedBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReaderSeeds, EveryTGASeedLoads)
{
    const auto files = seedFiles("tga_reader");
    // The minimum count keeps an empty or misplaced corpus from passing with nothing checked.
    ASSERT_GE(files.size(), 4u);
    // Each seed must reach the OK status, not merely be read.
    for (const auto& path : files) EXPECT_EQ(tgaLoad(path.string())->status, kZTTGAOK) << path;
}

TEST(ReaderSeeds, EveryPayloadSeedDecodesOrInflates)
{
    const auto files = seedFiles("base64_inflate");
    ASSERT_GE(files.size(), 4u);
    for (const auto& path : files) {
        const std::string bytes = seedBytes(path);
        // Every seed is tried both ways: it passes when it either inflates as a zlib or gzip
        // stream or decodes as base64 text.
        const auto raw = inflateMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const auto decoded = base64Decode(bytes);
        EXPECT_TRUE(raw || decoded) << path;
    }
}

using ReaderParticleSeeds = particletest::ParticleGLTest;

TEST_F(ReaderParticleSeeds, EveryParticleSeedLoadsWithItsEmbeddedPicture)
{
    const auto files = seedFiles("particle_definition");
    ASSERT_GE(files.size(), 2u);
    ZTAutoreleasePool pool;
    // Points resource lookup at the seed folder, so particleWithFile resolves each bare file name
    // there.
    spritetest::ResourcePath folder((kSeedCorpus / "particle_definition").string());
    for (const auto& path : files) {
        ZTQuadParticleSystem* s = ZTParticleSystem::particleWithFile<ZTQuadParticleSystem>(path.filename().c_str());
        ASSERT_NE(s, nullptr) << path;
        EXPECT_NE(s->texture(), nullptr);
    }
    // Textures cached from the seeds are dropped so they cannot satisfy a later test's lookup.
    ZTTextureCache::purgeSharedTextureCache();
}

}  // namespace
