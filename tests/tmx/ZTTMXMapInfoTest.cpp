// The TMX reader: what a map file's elements become, the tile data in its three packings,
// tileset files beside the map, and the files it refuses.
#include <gtest/gtest.h>

#include <numeric>

#include "TMXTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTTMXMapInfo.h"
#include "ZTTMXObjectGroup.h"
#include "platform/XMLReader.h"
#include "support/CallCost.h"
#include "support/XMLPropertyLists.h"

using namespace tmxtest;

namespace {

// Consecutive ids from `first`; for example, `countingIds(3, 70000)` gives 70000, 70001, 70002.
std::vector<uint32_t> countingIds(uint32_t n, uint32_t first = 1)
{
    std::vector<uint32_t> ids(n);
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// `document` with a document type declaring `declarations` after its XML declaration.
std::string declaring(const std::string& declarations, std::string document)
{
    // Inserts right after the first "?>", that is, after the XML declaration: "<?xml …?><map"
    // becomes "<?xml …?><!DOCTYPE map [ … ]><map".
    return document.insert(document.find("?>") + 2, "<!DOCTYPE map [" + declarations + "]>");
}

// Empty elements of `count` names the reader does not know.
std::string distinctNames(int count)
{
    std::string elements;
    // Names unknown0 to unknown(count − 1), each one distinct, so every element adds a new name
    // for the reader to hold.
    for (int i = 0; i < count; ++i) elements += "<unknown" + std::to_string(i) + "/>";
    return elements;
}

// `document` in UTF-16, declared so.
std::string inUTF16(std::string document, bool bigEndian = false)
{
    // Rewrites the first "UTF-8", which is the declaration's encoding, so that the declared
    // encoding matches the bytes that `utf16` produces in the chosen byte order.
    return testsupport::utf16(document.replace(document.find("UTF-8"), 5, "UTF-16"), bigEndian);
}

// Each test reads documents from an in-memory folder; relative names inside the map resolve
// against "maps/".
class ZTTMXMapInfoTest : public ::testing::Test {
protected:
    // Reads `document` as maps/test.tmx beside the folder's other files.
    ZTTMXMapInfo* read(const std::string& document)
    {
        // Stored under maps/, so a tileset "sets/ground.tsx" is looked up as
        // "maps/sets/ground.tsx".
        folder.files["maps/test.tmx"] = document;
        return ZTTMXMapInfo::formatWithTMXFile("maps/test.tmx", folder.reader());
    }
    // A 10 × 10 map of 32-pixel tiles, 320 pixels high; the object tests subtract from that
    // height.
    ZTTMXMapInfo* readBody(const std::string& body) { return read(map(10, 10, 32, 32, body)); }

    ZTAutoreleasePool pool;
    MemoryFolder folder;
};

// The same tile data is checked in each packing the reader accepts.
class ZTTMXPackingTest : public ZTTMXMapInfoTest, public ::testing::WithParamInterface<Packing> {};

TEST_P(ZTTMXPackingTest, TenByTenLayerDecodesItsHundredIds)
{
    // The ids 70000 to 70099 need three bytes, so a reader that kept only the low two bytes of
    // each little-endian id would fail.
    const std::vector<uint32_t> ids = countingIds(100, 70000);  // above 16 bits: every byte counts
    ZTTMXMapInfo* info = readBody(tileset(1, 32, 32, "tiles.png") + layer("ground", 10, 10, ids, "", "", GetParam()));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->layers().size(), 1u);
    const ZTTMXLayerInfo* ground = info->layers()[0];
    EXPECT_TRUE(ground->hasTiles());
    EXPECT_EQ(ground->tiles(), ids);
    EXPECT_EQ(ground->layerSize(), CGSizeMake(10, 10));
}

// Runs the decode test once each for gzip, zlib and plain base64.
INSTANTIATE_TEST_SUITE_P(Packings, ZTTMXPackingTest, ::testing::Values(Packing::Gzip, Packing::Zlib, Packing::Plain));

TEST_F(ZTTMXMapInfoTest, PlainLayerAfterACompressedOneIsNotInflated)
{
    // The second layer has no compression attribute; its ids must come out as written, not passed
    // through the first layer's inflater.
    ZTTMXMapInfo* info = readBody(tileset(1, 32, 32, "tiles.png") + layer("a", 2, 1, {1, 2}, "", "", Packing::Gzip) +
                                  layer("b", 2, 1, {3, 4}, "", "", Packing::Plain));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->layers()[1]->tiles(), (std::vector<uint32_t>{3, 4}));
}

TEST_F(ZTTMXMapInfoTest, MapAttributesAndOrientations)
{
    // "staggered" is read as orthogonal, like the default used when a map names no orientation.
    const std::pair<const char*, ZTTMXOrientation> cases[] = {
        {"orthogonal", kZTTMXOrthogonal}, {"isometric", kZTTMXIsometric},
        {"hexagonal", kZTTMXHexagonal},   {"staggered", kZTTMXOrthogonal},
    };
    for (const auto& [name, orientation] : cases) {
        ZTTMXMapInfo* info = read(map(12, 7, 64, 32, tileset(1, 64, 32, "t.png"), name));
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->orientation(), orientation) << name;
        EXPECT_EQ(info->mapSize(), CGSizeMake(12, 7));
        EXPECT_EQ(info->tileSize(), CGSizeMake(64, 32));
    }
    ZTTMXMapInfo* none = read("<map width=\"1\" height=\"1\"><tileset firstgid=\"1\"/></map>");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->orientation(), kZTTMXOrthogonal);
}

TEST_F(ZTTMXMapInfoTest, LayerVisibilityOpacityAndOffset)
{
    // (attributes, visible, opacity): out-of-range opacities are clamped, 0.5 truncates to 127.
    const std::tuple<const char*, bool, int> cases[] = {
        {"", true, 255},
        {" visible=\"1\"", true, 255},
        {" visible=\"0\"", false, 255},
        {" visible=\"00\"", true, 255},
        {" opacity=\"0.5\"", true, 127},
        {" opacity=\"1\"", true, 255},
        {" opacity=\"0\"", true, 0},
        {" opacity=\"7.5\"", true, 255},
        {" opacity=\"-3\"", true, 0},
        {" opacity=\"1e30\"", true, 255},
        {" opacity=\"nan\"", true, 255},
        {" opacity=\"half\"", true, 0},
    };
    // An opacity from 0 to 1 becomes 0 to 255, truncated: 0.5 × 255 = 127.5 gives 127. "00" is not
    // "0", so the layer stays visible; text that does not parse as a number gives 0, and "nan"
    // gives 255.
    for (const auto& [extra, visible, opacity] : cases) {
        ZTTMXMapInfo* info = readBody(tileset(1, 32, 32, "t.png") + layer("l", 1, 1, {1}, extra));
        ASSERT_NE(info, nullptr) << extra;
        EXPECT_EQ(info->layers()[0]->visible(), visible) << extra;
        EXPECT_EQ(int(info->layers()[0]->opacity()), opacity) << extra;
    }
    ZTTMXMapInfo* moved = readBody(tileset(1, 32, 32, "t.png") + layer("l", 1, 1, {1}, " x=\"3\" y=\"-2\""));
    ASSERT_NE(moved, nullptr);
    // Offsets are taken from the layer's x and y as given, including negative values.
    EXPECT_EQ(moved->layers()[0]->offset(), CGPointMake(3, -2));
}

TEST_F(ZTTMXMapInfoTest, ObjectsAreFlippedToBottomEdgesAndPropertiesFindTheirParents)
{
    const std::string body =
        "<properties><property name=\"author\" value=\"me\"/></properties>" +
        tileset(1, 32, 32, "t.png", "", "<tile id=\"4\"><properties><property name=\"solid\" value=\"yes\"/>"
                                        "</properties></tile>") +
        layer("l", 1, 1, {1}, "", "<properties><property name=\"zt_vertexz\" value=\"5\"/></properties>") +
        "<objectgroup name=\"spawns\" x=\"1\" y=\"2\"><properties><property name=\"kind\" value=\"enemy\"/>"
        "</properties><object name=\"door\" type=\"exit\" x=\"0\" y=\"0\" width=\"16\" height=\"32\">"
        "<properties><property name=\"locked\" value=\"1\"/></properties></object>"
        "<object name=\"chest\" x=\"10\" y=\"100\" height=\"8\"/></objectgroup>"
        "<property name=\"stray\" value=\"ignored\"/>";
    // The "stray" property sits outside any properties element and is expected to be dropped.
    ZTTMXMapInfo* info = readBody(body);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->properties().find("author"), nullptr);
    EXPECT_EQ(info->properties().find("author")->stringValue(), "me");
    EXPECT_EQ(info->properties().find("stray"), nullptr);
    EXPECT_EQ(info->layers()[0]->properties().find("zt_vertexz")->stringValue(), "5");
    // Tile id 4 in a set with first gid 1 is stored under gid 5.
    ASSERT_EQ(info->tileProperties().count(5), 1u);
    EXPECT_EQ(info->tileProperties().at(5).find("solid")->stringValue(), "yes");

    ASSERT_EQ(info->objectGroups().size(), 1u);
    const ZTTMXObjectGroup* group = info->objectGroups()[0];
    EXPECT_EQ(group->groupName(), "spawns");
    // The group's x = 1, y = 2 in tiles become 32, 64 in pixels with 32-pixel tiles.
    EXPECT_EQ(group->positionOffset(), CGPointMake(32, 64));
    EXPECT_EQ(group->propertyNamed("kind")->stringValue(), "enemy");
    const platform::PropertyList* door = group->objectNamed("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->find("type")->stringValue(), "exit");
    EXPECT_EQ(door->find("x")->integerValue(), 32);
    // 10 × 32 high, minus the group's 64, minus the object's 32.
    EXPECT_EQ(door->find("y")->integerValue(), 320 - 64 - 32);
    // Width is kept as the written string, not scaled or moved.
    EXPECT_EQ(door->find("width")->stringValue(), "16");
    EXPECT_EQ(door->find("locked")->stringValue(), "1");
    const platform::PropertyList* chest = group->objectNamed("chest");
    ASSERT_NE(chest, nullptr);
    // x = 10 plus the group's 32 gives 42; y = 320 − (100 + 64) − 8 = 148, its bottom edge from
    // the map's bottom.
    EXPECT_EQ(chest->find("x")->integerValue(), 42);
    EXPECT_EQ(chest->find("y")->integerValue(), 320 - 164 - 8);
    EXPECT_EQ(group->objectNamed("nobody"), nullptr);
}

TEST_F(ZTTMXMapInfoTest, ObjectAtTheTopOfAPlainGroup)
{
    ZTTMXMapInfo* info = readBody(tileset(1, 32, 32, "t.png") +
                                  "<objectgroup name=\"g\"><object name=\"o\" x=\"0\" y=\"0\" height=\"32\"/></objectgroup>");
    ASSERT_NE(info, nullptr);
    // Without a group offset: 320 − 0 − 32 = 288.
    EXPECT_EQ(info->objectGroups()[0]->objectNamed("o")->find("y")->integerValue(), 288);
}

TEST_F(ZTTMXMapInfoTest, TilesetFileBesideTheMapKeepsTheNamingFirstId)
{
    // This tileset file carries no firstgid; the map's reference supplies 40.
    folder.files["maps/sets/ground.tsx"] =
        "<?xml version=\"1.0\"?><tileset name=\"ground\" tilewidth=\"16\" tileheight=\"8\" spacing=\"2\" margin=\"1\">"
        "<image source=\"pics/ground.png\"/><tile id=\"3\"><properties><property name=\"p\" value=\"v\"/>"
        "</properties></tile></tileset>";
    ZTTMXMapInfo* info = readBody(tileset(1, 32, 32, "inline.png") +
                                  "<tileset firstgid=\"40\" source=\"sets/ground.tsx\"/>" +
                                  layer("l", 2, 1, {40, 41}));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->tilesets().size(), 2u);
    const ZTTMXTilesetInfo* ground = info->tilesets()[1];
    EXPECT_EQ(ground->name(), "ground");
    EXPECT_EQ(ground->firstGid(), 40u);
    EXPECT_EQ(ground->tileSize(), CGSizeMake(16, 8));
    EXPECT_EQ(ground->spacing(), 2u);
    EXPECT_EQ(ground->margin(), 1u);
    // Against the map's folder, not the tileset file's.
    EXPECT_EQ(ground->sourceImage(), "maps/pics/ground.png");
    EXPECT_EQ(info->tilesets()[0]->sourceImage(), "maps/inline.png");
    // Tile id 3 in the file, with the map's first gid 40, gives gid 43.
    ASSERT_EQ(info->tileProperties().count(43), 1u);
    EXPECT_EQ(info->tileProperties().at(43).find("p")->stringValue(), "v");
}

TEST_F(ZTTMXMapInfoTest, MissingMapFileGivesAnEmptyDescription)
{
    // A missing map file is not refused; it gives an info with nothing in it, whereas a refused
    // document gives null.
    ZTTMXMapInfo* info = ZTTMXMapInfo::formatWithTMXFile("maps/absent.tmx", folder.reader());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->tilesets().empty());
    EXPECT_TRUE(info->layers().empty());
}

TEST_F(ZTTMXMapInfoTest, RefusedFiles)
{
    // One file names itself, and two files name each other; both must be refused rather than
    // followed.
    folder.files["maps/self.tsx"] = "<tileset source=\"self.tsx\"/>";
    folder.files["maps/a.tsx"] = "<tileset source=\"b.tsx\"/>";
    folder.files["maps/b.tsx"] = "<tileset source=\"a.tsx\"/>";
    const std::string set = tileset(1, 32, 32, "t.png");
    // A gzip-packed payload reused where the encoding is missing or the compression is unknown.
    const std::string packed = readertest::base64Encode(readertest::deflateBytes({1, 0, 0, 0}, readertest::Wrapper::Gzip));
    const std::pair<const char*, std::string> cases[] = {
        {"malformed XML", map(1, 1, 32, 32, set + "<layer>")},
        {"a tileset file naming itself", map(1, 1, 32, 32, "<tileset firstgid=\"1\" source=\"self.tsx\"/>")},
        {"a cycle of tileset files", map(1, 1, 32, 32, "<tileset firstgid=\"1\" source=\"a.tsx\"/>")},
        {"a tileset file that is missing", map(1, 1, 32, 32, "<tileset firstgid=\"1\" source=\"none.tsx\"/>")},
        {"a tileset file outside the folder", map(1, 1, 32, 32, "<tileset firstgid=\"1\" source=\"../up.tsx\"/>")},
        {"an image outside any tileset", map(1, 1, 32, 32, "<image source=\"t.png\"/>")},
        {"a tile outside any tileset", map(1, 1, 32, 32, "<tile id=\"1\"/>")},
        {"data outside any layer", map(1, 1, 32, 32, set + "<data encoding=\"base64\">AQAAAA==</data>")},
        {"an object outside any group", map(1, 1, 32, 32, set + "<object name=\"o\"/>")},
        {"compression without encoding",
         map(1, 1, 32, 32, set + "<layer width=\"1\" height=\"1\"><data compression=\"gzip\">" + packed + "</data></layer>")},
        {"no encoding", map(1, 1, 32, 32, set + "<layer width=\"1\" height=\"1\"><data>1</data></layer>")},
        {"csv encoding", map(1, 1, 32, 32, set + "<layer width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer>")},
        {"an unknown compression",
         map(1, 1, 32, 32, set + "<layer width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"bz2\">" +
                                packed + "</data></layer>")},
        {"a plain layer after a base64 one",
         map(1, 1, 32, 32, set + layer("a", 1, 1, {1}) + "<layer width=\"1\" height=\"1\"><data>1</data></layer>")},
        {"base64 that does not decode",
         map(1, 1, 32, 32, set + "<layer width=\"1\" height=\"1\"><data encoding=\"base64\">A=</data></layer>")},
        {"gzip that does not inflate",
         map(1, 1, 32, 32, set + "<layer width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"gzip\">"
                                 "AQAAAA==</data></layer>")},
        {"fewer ids than cells", map(3, 3, 32, 32, set + "<layer width=\"3\" height=\"3\">" +
                                                      layerData(countingIds(8)) + "</layer>")},
        {"more cells than a layer may have", map(1, 1, 32, 32, set + layer("big", 65535, 65535, {}))},
        {"a negative width", map(1, 1, 32, 32, set + "<layer width=\"-1\" height=\"1\"></layer>")},
        {"a map wider than the limit", "<map width=\"99999999999\" height=\"1\"/>"},
        {"a negative first id", map(1, 1, 32, 32, "<tileset firstgid=\"-1\" tilewidth=\"1\" tileheight=\"1\"/>")},
        {"a tile id past the last id", map(1, 1, 32, 32, tileset(4294967295u, 32, 32, "t.png", "", "<tile id=\"1\"/>"))},
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE map [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><map>&e;</map>"},
        {"an entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE map [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<map width=\"1\" height=\"1\"><properties><property name=\"p\" value=\"&b;\"/></properties>" + set + "</map>"},
        // Markup that no map holds, refused before the parser builds anything from it.
        {"an attribute list declaration",
         declaring("<!ATTLIST property a CDATA \"v\">", map(1, 1, 32, 32, set + "<properties><property/></properties>"))},
        {"an element declaration", declaring("<!ELEMENT map ANY>", map(1, 1, 32, 32, set))},
        {"a tag longer than any map holds",
         map(1, 1, 32, 32, set + "<properties><property name=\"p\" value=\"" +
                                std::string(platform::kMaxXMLTagBytes, 'v') + "\"/></properties>")},
        {"a comment longer than any map holds",
         map(1, 1, 32, 32, set + "<!--" + std::string(platform::kMaxXMLCommentBytes, 'c') + "-->")},
        {"more element and attribute names than any map holds", map(1, 1, 32, 32, set + distinctNames(513))},
        {"elements nested deeper than any map", map(1, 1, 32, 32, set + testsupport::xmlNested("g", 1025))},
        // In UTF-16 too, where characters hold the bytes of '<'.
        {"a UTF-16 tag longer than any map holds",
         inUTF16(map(1, 1, 32, 32, set + "<properties><property name=\"p\" value=\"" +
                                   testsupport::textOfMarkupBytes(platform::kMaxXMLTagBytes / 2) + "\"/></properties>"))},
        {"a UTF-16 comment longer than any map holds",
         inUTF16(map(1, 1, 32, 32, set + "<!--" + testsupport::textOfMarkupBytes(platform::kMaxXMLCommentBytes / 2) + "-->"),
                 true)},
    };
    // Every document above must read as null; the label names the case in any failure.
    for (const auto& [what, document] : cases) EXPECT_EQ(read(document), nullptr) << what;
    // Up to those bounds a map reads.
    EXPECT_NE(read(map(1, 1, 32, 32, set + "<properties><property name=\"p\" value=\"" +
                                         std::string(platform::kMaxXMLTagBytes - 40, 'v') + "\"/></properties>")),
              nullptr);
    // 400 names and 1000 levels of nesting stay under the 513 and 1025 that were refused above.
    EXPECT_NE(read(map(1, 1, 32, 32, set + distinctNames(400) + testsupport::xmlNested("g", 1000))), nullptr);
    // In UTF-16 a character is two bytes: the longest tag holds half as many.
    const std::string value = testsupport::textOfMarkupBytes(platform::kMaxXMLTagBytes / 2 - 40);
    ZTTMXMapInfo* wide = read(inUTF16(map(1, 1, 32, 32, set + "<properties><property name=\"p\" value=\"" + value +
                                                        "\"/></properties>")));
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(wide->properties().find("p"), nullptr);
    // The long UTF-16 value must come back intact as the property's text.
    EXPECT_EQ(wide->properties().find("p")->stringValue(), value);
}

TEST_F(ZTTMXMapInfoTest, CompressedTilesInflateToNoMoreThanTheirLayerNeeds)
{
    const std::string set = tileset(1, 32, 32, "t.png");
    for (Packing packing : {Packing::Gzip, Packing::Zlib}) {
        // Two by two cells: four ids fit exactly, a fifth is more than the layer holds.
        EXPECT_NE(readBody(set + layer("l", 2, 2, countingIds(4), "", "", packing)), nullptr);
        EXPECT_EQ(readBody(set + layer("l", 2, 2, countingIds(5), "", "", packing)), nullptr);
    }
}

TEST_F(ZTTMXMapInfoTest, ATinyLayerOfHighlyCompressedTilesIsRefusedCheaply)
{
    // Ten one-cell layers, each 32 MiB of zeros once inflated: 330 KB of text.
    const std::vector<uint8_t> packed =
        readertest::deflateBytes(std::vector<uint8_t>(size_t(32) << 20, 0), readertest::Wrapper::Gzip);
    const std::string data = "<data encoding=\"base64\" compression=\"gzip\">" + readertest::base64Encode(packed) + "</data>";
    std::string body = tileset(1, 32, 32, "t.png");
    for (int i = 0; i < 10; ++i) body += "<layer name=\"l\" width=\"1\" height=\"1\">" + data + "</layer>";
    const std::string document = map(1, 1, 32, 32, body);
    // Read in a child process that reports its answer, time and extra memory; staying under 16 MiB
    // shows that not even one layer's 32 MiB of inflated zeros was held.
    const testsupport::CallCost cost = testsupport::measureInChild([&] { return read(document) == nullptr; });
    ASSERT_TRUE(cost.reported);
    EXPECT_TRUE(cost.answer);
    EXPECT_LT(cost.seconds, 1.0);
    EXPECT_LT(cost.extraKilobytes, 16 * 1024);
}

// Limits on what a small file can make the reader do or hold: each case is read at its limit
// and refused one step past it.
TEST_F(ZTTMXMapInfoTest, WhatAMapAddsUpToIsBounded)
{
    const std::string set = tileset(1, 32, 32, "t.png");
    // Entries: a tileset, a group and its objects.
    auto objects = [&](uint32_t n) {
        std::string group = "<objectgroup name=\"g\">";
        for (uint32_t i = 0; i < n; ++i) group += "<object/>";
        return set + group + "</objectgroup>";
    };
    // The tileset and the group count as two entries, so max − 2 objects fill the limit exactly,
    // and one more passes it.
    EXPECT_NE(readBody(objects(kZTTMXMaxEntries - 2)), nullptr);
    EXPECT_EQ(readBody(objects(kZTTMXMaxEntries - 1)), nullptr);

    // Cells of all layers together (layers without data hold none yet, but are counted).
    auto layers = [&](uint32_t n) {
        std::string body = set;
        for (uint32_t i = 0; i < n; ++i) body += "<layer name=\"l\" width=\"1024\" height=\"1024\"/>";
        return body;
    };
    // Each 1024 × 1024 layer is 1,048,576 cells; `perLayer` layers fit under the total, and one
    // more does not.
    const auto perLayer = uint32_t(kZTTMXMaxMapCells / (1024 * 1024));
    EXPECT_NE(readBody(layers(perLayer)), nullptr);
    EXPECT_EQ(readBody(layers(perLayer + 1)), nullptr);

    // Bytes of the map and the tileset files it names, counted each time one is named.
    // A tileset file of the largest size: the map and that many of them do not fit.
    std::string big = "<tileset name=\"big\" tilewidth=\"8\" tileheight=\"8\"></tileset>";
    // Pads with spaces in front of the closing "</tileset>", its last 10 characters, so the file
    // is exactly `kZTTMXMaxFileBytes` long.
    big.insert(big.size() - 10, kZTTMXMaxFileBytes - big.size(), ' ');
    folder.files["maps/big.tsx"] = big;
    auto named = [&](uint32_t n) {
        std::string body;
        // First gids 1, 101, 201 and so on keep the sets apart; the same file is named each time
        // and counted each time.
        for (uint32_t i = 0; i < n; ++i) body += "<tileset firstgid=\"" + std::to_string(1 + i * 100) + "\" source=\"big.tsx\"/>";
        return body;
    };
    // `times` full-size files alone would reach the byte limit; the map's own bytes leave room for
    // only `times − 1` of them.
    const auto times = uint32_t(kZTTMXMaxBytesRead / kZTTMXMaxFileBytes);
    ZTTMXMapInfo* within = readBody(named(times - 1));
    ASSERT_NE(within, nullptr);
    EXPECT_EQ(within->tilesets().size(), times - 1);
    EXPECT_EQ(readBody(named(times)), nullptr);
}

TEST(ZTTMXTilesetInfoTest, RectForGIDCountsColumnsOfTheImage)
{
    Ref<ZTTMXTilesetInfo> set(new ZTTMXTilesetInfo, kZTAdopt);
    set->setFirstGid(1);
    set->setTileSize(CGSizeMake(32, 32));
    set->setMargin(2);
    set->setSpacing(2);
    set->setImageSize(CGSizeMake(134, 100));
    EXPECT_EQ(set->columns(), 3u);
    // Three 32-pixel columns fit in 134 with margin 2 and spacing 2. gid 5 is index 4, which is
    // column 1, row 1: 2 + 34 = 36 on both axes. gid 3 is column 2, row 0: x = 2 + 2 × 34 = 70.
    EXPECT_EQ(set->rectForGID(5), CGRectMake(36, 36, 32, 32));
    EXPECT_EQ(set->rectForGID(1), CGRectMake(2, 2, 32, 32));
    EXPECT_EQ(set->rectForGID(3), CGRectMake(70, 2, 32, 32));

    // Narrower than one tile, or tiles without width: no column, no rectangle, no division.
    set->setImageSize(CGSizeMake(30, 100));
    EXPECT_EQ(set->columns(), 0u);
    EXPECT_EQ(set->rectForGID(5), CGRectZero);
    set->setImageSize(CGSizeMake(134, 100));
    set->setTileSize(CGSizeMake(0, 32));
    // Spacing is also zeroed, so the step between columns is zero as well, and the result must
    // still be a zero rectangle rather than a division by zero.
    set->setSpacing(0);
    EXPECT_EQ(set->columns(), 0u);
    EXPECT_EQ(set->rectForGID(5), CGRectZero);
}

}  // namespace
