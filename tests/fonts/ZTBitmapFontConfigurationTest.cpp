// Reading FNT files: glyphs, line height, page image, kerning, refusals and the cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "FontTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "platform/ResourceBundle.h"
#include "support/GameHarness.h"

namespace {

using namespace fonttest;

// The fixture adds an autorelease pool for each test to FontTest, which supplies write, folder and
// avFont. Results of the convenience factories are autoreleased into that pool.
class ZTBitmapFontConfigurationTest : public FontTest {
protected:
    // The configuration of `text` written as "f.fnt" (fresh, not cached), or null.
    ZTBitmapFontConfiguration* read(const std::string& text)
    {
        write("f.fnt", text);
        // This calls the factory directly rather than FNTConfigLoadFile. In the loops below, each
        // rewritten f.fnt is therefore parsed again instead of returning an earlier parse.
        return ZTBitmapFontConfiguration::configurationWithFNTFile("f.fnt");
    }
    ZTAutoreleasePool pool;
};

TEST_F(ZTBitmapFontConfigurationTest, ReadsGlyphsLineHeightPageAndKerning)
{
    // This creates the page file that avFont names. Only its path is compared below, never its
    // contents.
    write("av.png", "not read here");
    // The true argument gives the variant with one kerning pair, as the count checked below shows.
    ZTBitmapFontConfiguration* c = read(avFont(true));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->commonHeight(), 20u);
    const ztBitmapFontDef& a = c->glyph(65);
    EXPECT_EQ(a.charID, 65u);
    EXPECT_EQ(a.rect, (CGRect{{0, 0}, {10, 12}}));
    EXPECT_EQ(a.xOffset, 1);
    EXPECT_EQ(a.yOffset, 2);
    EXPECT_EQ(a.xAdvance, 11);
    EXPECT_EQ(c->glyph(86).rect, (CGRect{{12, 0}, {8, 12}}));
    EXPECT_EQ(c->glyph(86).xAdvance, 10);
    // An id that no line defines still returns a definition, with an xAdvance of 0 for 'B' (66).
    EXPECT_EQ(c->glyph(66).xAdvance, 0);
    EXPECT_EQ(c->kerningCount(), 1u);
    // Kerning is directional. The pair (65, 86) gives -2, while the reversed pair was never
    // defined and gives 0.
    EXPECT_EQ(c->kerningAmount(65, 86), -2);
    EXPECT_EQ(c->kerningAmount(86, 65), 0);
    // The first id goes in the high 16 bits and the second in the low 16: 65 << 16 | 86 = 4259840
    // + 86 = 4259926.
    EXPECT_EQ(ZTBitmapFontConfiguration::kerningKey(65, 86), (65u << 16) | 86u);
    // The page file name is resolved to its full path in the test folder, not left as the bare
    // name from the page line.
    EXPECT_EQ(c->atlasName(), folder.file("av.png"));
    EXPECT_EQ(c->padding().left, 0);
}

TEST_F(ZTBitmapFontConfigurationTest, CharIdsAreStoredUpTo2047AndOthersRefused)
{
    // Ids 0 and 2047 land in their own slot. For the refused ids, slot 0 is checked to stay empty,
    // so a negative or oversized id is not stored there by wrapping.
    const struct {
        const char* id;
        bool stored;
        uint32_t slot;
    } cases[] = {{"2047", true, 2047}, {"0", true, 0}, {"2048", false, 0}, {"-1", false, 0}, {"99999999999", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each file is a common line, the line under test, and then a valid id 70 line.
        const std::string text = std::string("common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\n") +
                                 "char id=" + c.id + " x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n" +
                                 "char id=70 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=9\n";
        ZTBitmapFontConfiguration* config = read(text);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->glyph(c.slot).xAdvance, c.stored ? 7 : 0);
        // The lines after a refused one are still read.
        EXPECT_EQ(config->glyph(70).xAdvance, 9);
    }
}

TEST_F(ZTBitmapFontConfigurationTest, GlyphAndKerningValuesBeyondTheBoundRefuseTheirLine)
{
    // Each of the seven fields is tried in turn at the bound, its negation, one past each,
    // INT32_MAX and a value beyond 32 bits. Every other field is set to 3.
    const char* names[] = {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
    const int32_t bound = kZTBitmapFontMaxValue;
    const struct {
        int64_t value;
        bool stored;
    } cases[] = {{bound, true}, {-bound, true}, {bound + 1, false}, {-bound - 1, false}, {INT32_MAX, false},
                 {99999999999, false}};
    for (size_t field = 0; field < std::size(names); ++field) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(names[field]) + "=" + std::to_string(c.value));
            std::string line = "char id=65";
            for (size_t i = 0; i < std::size(names); ++i)
                line += std::string(" ") + names[i] + "=" + (i == field ? std::to_string(c.value) : "3");
            // The same value is also used as a kerning amount, so one file checks that glyph
            // fields and kerning amounts share the same bound.
            ZTBitmapFontConfiguration* config = read(line + "\nkerning first=65 second=86 amount=" +
                                                      std::to_string(c.value) + "\n");
            ASSERT_NE(config, nullptr);
            // A refused line leaves slot 65 without charID 65, so the charID tells stored from
            // refused.
            EXPECT_EQ(config->glyph(65).charID == 65, c.stored);
            // Height is name index 3, so only that field carries the tested value into the rect
            // height. Example: field 3 at the bound gives float(bound), while other stored fields
            // give the filler 3.
            EXPECT_EQ(config->glyph(65).rect.size.height, c.stored ? (field == 3 ? float(c.value) : 3.0f) : 0.0f);
            EXPECT_EQ(config->kerningCount(), c.stored ? 1u : 0u);
            EXPECT_EQ(config->kerningAmount(65, 86), c.stored ? c.value : 0);
        }
    }
}

TEST_F(ZTBitmapFontConfigurationTest, ALaterLineForTheSameIdReplacesTheEarlier)
{
    ZTBitmapFontConfiguration* c = read(
        "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=3\n"
        "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=4\n");
    ASSERT_NE(c, nullptr);
    // Lines are applied in file order, so the second definition of id 65 overwrites the first.
    EXPECT_EQ(c->glyph(65).xAdvance, 4);
}

TEST_F(ZTBitmapFontConfigurationTest, LinesShortOfTheirValuesAreRefusedWhole)
{
    ZTBitmapFontConfiguration* c = read(
        "char id=66 x=1 y=2 width=3\n"
        "kerning first=65\n"
        "char id=67 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n");
    ASSERT_NE(c, nullptr);
    // The char line stops after width and is dropped entirely, leaving width 0 rather than 3. The
    // same happens to the kerning line, which stops after first.
    EXPECT_EQ(c->glyph(66).rect.size.width, 0);
    EXPECT_EQ(c->kerningCount(), 0u);
    EXPECT_EQ(c->glyph(67).xAdvance, 7);
}

TEST_F(ZTBitmapFontConfigurationTest, PrefixesAreTestedInOrder)
{
    // A "chars count" line is not a glyph, whatever its values; "kernings count" sizes nothing.
    ZTBitmapFontConfiguration* c = read(
        "chars count=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n"
        "kernings count=65 second=86 amount=-2\n"
        "info face=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->glyph(65).xAdvance, 0);
    EXPECT_EQ(c->kerningCount(), 0u);
}

TEST_F(ZTBitmapFontConfigurationTest, KerningKeysAreComputedUnsigned)
{
    // A first id of −1 or 65535 is the "no previous character" id the label starts with.
    ZTBitmapFontConfiguration* c = read(
        "kerning first=-1 second=5 amount=3\n"
        "kerning first=2147483647 second=70000 amount=4\n");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kerningCount(), 2u);
    // First id -1, taken unsigned and kept to 16 bits, becomes 0xFFFF.
    EXPECT_EQ(c->kerningAmount(0xFFFF, 5), 3);
    // 2147483647 & 0xFFFF is 0xFFFF and 70000 & 0xFFFF is 4464. The two keys differ only in their
    // second id, which is why the count is 2.
    EXPECT_EQ(c->kerningAmount(0xFFFF, 70000 & 0xFFFF), 4);
}

TEST_F(ZTBitmapFontConfigurationTest, FilesBreakingThePageLimitsAreRefused)
{
    // The limit comes from the shared configuration, and one past it is the first refused size.
    // The assertion below guards against a maximum of 0 or less.
    const int tooLarge = ZTConfiguration::sharedConfiguration()->maxTextureSize() + 1;
    ASSERT_GT(tooLarge, 1);
    const std::string page = "page id=0 file=\"p.png\"\n";
    // Every case is refused (null): two pages, width over the limit, height over the limit, no
    // pages key, a page id other than 0, an unquoted file, an empty quoted file, and no file key.
    const std::string cases[] = {
        "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=2\n" + page,
        "common lineHeight=20 base=16 scaleW=" + std::to_string(tooLarge) + " scaleH=16 pages=1\n" + page,
        "common lineHeight=20 base=16 scaleW=16 scaleH=" + std::to_string(tooLarge) + " pages=1\n" + page,
        "common lineHeight=20 base=16 scaleW=16 scaleH=16\n" + page,
        "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\npage id=1 file=\"p.png\"\n",
        "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\npage id=0 file=p.png\n",
        "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"\"\n",
        "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\npage id=0\n",
    };
    for (const std::string& text : cases) EXPECT_EQ(read(text), nullptr) << text;
    // The same header with a proper page line is accepted, so each refusal above comes from its
    // varied part.
    EXPECT_NE(read("common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\n" + page), nullptr);
}

TEST_F(ZTBitmapFontConfigurationTest, AnUnreadableFileGivesAnEmptyConfiguration)
{
    // A missing file does not give null the way a refused file does. Instead it gives a
    // configuration with zero height, no image name and no kernings.
    ZTBitmapFontConfiguration* c = ZTBitmapFontConfiguration::configurationWithFNTFile("missing.fnt");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->commonHeight(), 0u);
    EXPECT_EQ(c->atlasName(), "");
    EXPECT_EQ(c->kerningCount(), 0u);
}

TEST_F(ZTBitmapFontConfigurationTest, PageImagesLieBesideFontsInSubfolders)
{
    std::filesystem::create_directory(folder.file("fonts"));
    write("fonts/av.png", "x");
    write("fonts/av.fnt", avFont(false));
    ZTBitmapFontConfiguration* c = ZTBitmapFontConfiguration::configurationWithFNTFile("fonts/av.fnt");
    ASSERT_NE(c, nullptr);
    // The page name from fonts/av.fnt is resolved beside it, in the fonts folder.
    EXPECT_EQ(c->atlasName(), folder.file("fonts/av.png"));
}

TEST_F(ZTBitmapFontConfigurationTest, DescribesKerningsAndTheImageName)
{
    write("av.png", "x");
    ZTBitmapFontConfiguration* c = read(avFont(true));
    ASSERT_NE(c, nullptr);
    // The address is printed as 8 hex digits of its low 32 bits, and the image appears by its bare
    // file name, not its full path.
    EXPECT_EQ(c->description(), ztFormat("<ZTBitmapFontConfiguration = %08X | Kernings:1 | Image = av.png>",
                                         unsigned(reinterpret_cast<uintptr_t>(c))));
}

TEST_F(ZTBitmapFontConfigurationTest, TheCacheSharesOneConfigurationPerNameAsWritten)
{
    write("av.png", "x");
    write("av.fnt", avFont(false));
    ZTBitmapFontConfiguration* first = FNTConfigLoadFile("av.fnt");
    ASSERT_NE(first, nullptr);
    // Loading the same name twice returns the same object from the cache.
    EXPECT_EQ(FNTConfigLoadFile("av.fnt"), first);
    // Another form of the same file's name is read again.
    ZTBitmapFontConfiguration* other = FNTConfigLoadFile(folder.file("av.fnt"));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    // A holder keeps its configuration through a purge; the next load reads the file again.
    Ref<ZTBitmapFontConfiguration> held(first, kZTRetain);
    const uint32_t references = held->retainCount();
    FNTConfigRemoveCache();
    EXPECT_EQ(held->commonHeight(), 20u);
    EXPECT_EQ(held->retainCount(), references - 1);
    EXPECT_NE(FNTConfigLoadFile("av.fnt"), held.get());
}

TEST_F(ZTBitmapFontConfigurationTest, RefusedFilesAreNotCached)
{
    write("bad.fnt", "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=3\n");
    // Pages=3 is refused.
    EXPECT_EQ(FNTConfigLoadFile("bad.fnt"), nullptr);
    write("bad.fnt", avFont(false));
    // Loading the rewritten file under the same name then succeeds, so the earlier null was never
    // kept in the cache.
    EXPECT_NE(FNTConfigLoadFile("bad.fnt"), nullptr);
}

TEST_F(ZTBitmapFontConfigurationTest, TheGamesFourFontsRead)
{
    // Bare names now resolve in the game's resource directory.
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    for (const char* name :
         {"ArmoryFont_Small.fnt", "StatBar_Small_Font.fnt", "StatBar_Timer_Font.fnt", "Statbar_AddPoints.fnt"}) {
        SCOPED_TRACE(name);
        ZTBitmapFontConfiguration* c = FNTConfigLoadFile(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->commonHeight(), 0u);
        EXPECT_TRUE(std::filesystem::exists(c->atlasName())) << c->atlasName();
        EXPECT_GT(c->glyph('1').xAdvance, 0);
    }
    EXPECT_EQ(FNTConfigLoadFile("StatBar_Timer_Font.fnt"), FNTConfigLoadFile("StatBar_Timer_Font.fnt"));
    // A negative xoffset from the shipped file is kept as -2.
    EXPECT_EQ(FNTConfigLoadFile("StatBar_Timer_Font.fnt")->glyph('0').xOffset, -2);
}

TEST_F(ZTBitmapFontConfigurationTest, TheDirectorsPurgeAndEndEmptyTheCache)
{
    write("av.png", "x");
    write("av.fnt", avFont(false));
    GameHarness harness;
    Ref<ZTBitmapFontConfiguration> first(FNTConfigLoadFile("av.fnt"), kZTRetain);
    uint32_t references = first->retainCount();
    // The director's purge releases the cache's reference, leaving one fewer.
    harness.director()->purgeCachedData();
    EXPECT_EQ(first->retainCount(), references - 1);
    // The next load is a new object.
    Ref<ZTBitmapFontConfiguration> second(FNTConfigLoadFile("av.fnt"), kZTRetain);
    EXPECT_NE(second.get(), first.get());
    references = second->retainCount();
    // Ending the director also releases the cache's reference on the second object.
    harness.director()->end();
    EXPECT_EQ(second->retainCount(), references - 1);
}

}  // namespace
