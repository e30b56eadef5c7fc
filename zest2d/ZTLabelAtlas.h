// A text label whose characters are tiles of a fixed-size character map, indexed by character
// code from the map's first character. The director's frame-rate display is one.
#pragma once

#include <cstdint>
#include <string>

#include "ZTAtlasNode.h"
#include "ZTProtocols.h"

class ZTLabelAtlas : public ZTAtlasNode, public ZTLabelProtocol {
public:
    [[nodiscard]] static ZTLabelAtlas* labelAtlasWithString(const std::string& text, const char* charMapFile, int itemWidth,
                                              int itemHeight, char startChar);

    [[nodiscard]] bool initWithString(const std::string& text, const char* charMapFile, int itemWidth, int itemHeight,
                        char startChar);

    // Grows the atlas when the text is longer than any before; rewrites the quads.
    void setString(const std::string& text) override;
    const std::string& string() const { return string_; }

    void updateAtlasValues() override;
    // Only as many quads as the text has characters.
    void draw() override;

private:
    std::string string_;
    int8_t mapStartChar_ = 0;
};
