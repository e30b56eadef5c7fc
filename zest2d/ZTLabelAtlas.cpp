/*
 * Shows a string as a row of equal-sized tiles cut from a character map, one atlas quad per
 * character. initWithString sizes the atlas to the first text. setString grows the atlas when a
 * longer text arrives, stores the text and rewrites the quads. draw submits only as many quads as
 * the current text has, so quads left over from a longer earlier text are not drawn.
 */
#include "ZTLabelAtlas.h"

#include "ZTMacros.h"

ZTLabelAtlas* ZTLabelAtlas::labelAtlasWithString(const std::string& text, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startChar)
{
    return ztCreate<ZTLabelAtlas>(&ZTLabelAtlas::initWithString, text, charMapFile, itemWidth, itemHeight, startChar);
}

bool ZTLabelAtlas::initWithString(const std::string& text, const char* charMapFile, int itemWidth, int itemHeight,
                                  char startChar)
{
    if (!initWithTileFile(charMapFile, itemWidth, itemHeight, uint32_t(text.size()))) return false;
    mapStartChar_ = int8_t(startChar);
    setString(text);
    return true;
}

void ZTLabelAtlas::setString(const std::string& text)
{
    // Capacity only ever grows; a shorter text reuses the front of the existing quads.
    if (text.size() > textureAtlas_->capacity()) {
        const bool grown = textureAtlas_->resizeCapacity(uint32_t(text.size()));
        ZTAssert(grown, "ZTLabelAtlas: out of memory for the text's quads");
    }
    string_ = text;
    updateAtlasValues();
    // The width is the character count times the tile width: 5 characters with 16-point tiles give
    // 80 points.
    setContentSize({float(text.size()) * float(itemWidth_), float(itemHeight_)});
}

void ZTLabelAtlas::updateAtlasValues()
{
    const uint32_t length = uint32_t(string_.size());
    for (uint32_t i = 0; i < length; ++i) {
        // Bytes below the map's first character wrap round to the top tiles.
        const uint8_t tile = uint8_t(uint8_t(string_[i]) - uint8_t(mapStartChar_));
        const int row = tile / itemsPerRow_;
        const int column = tile % itemsPerRow_;
        const float left = float(column) * texStepX_, right = left + texStepX_;
        const float top = float(row) * texStepY_, bottom = top + texStepY_;
        const float x0 = float(i) * float(itemWidth_), x1 = x0 + float(itemWidth_), y1 = float(itemHeight_);

        ztV3F_C4B_T2F_Quad quad{};
        // Quad i spans x from i times itemWidth_ to the next multiple, and y from 0 to
        // itemHeight_. The tile's top texture row goes to the upper vertices.
        quad.tl = {{x0, y1, 0}, {}, {left, top}};
        quad.bl = {{x0, 0, 0}, {}, {left, bottom}};
        quad.tr = {{x1, y1, 0}, {}, {right, top}};
        quad.br = {{x1, 0, 0}, {}, {right, bottom}};
        textureAtlas_->updateQuad(quad, i);
    }
}

void ZTLabelAtlas::draw() { drawQuads(uint32_t(string_.size())); }
