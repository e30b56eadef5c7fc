// Shared pieces of the font tests: FNT texts written into a scratch resource folder, with a
// GL context and the engine configuration read from it (the page-size limit is the GL's).
#pragma once

#include <fstream>
#include <string>

#include "ZTBitmapFontConfiguration.h"
#include "ZTConfiguration.h"
#include "support/GLTest.h"
#include "textures/TestPictures.h"

namespace fonttest {

// The font of the layout tests: A (x0 w10 h12 xoff 1 yoff 2 adv 11), V (w8 h12 xoff 0 yoff 2
// adv 10) and, when asked, the pair (A, V) kerned by −2.
inline std::string avFont(bool kerning, const std::string& page = "av.png")
{
    std::string text =
        "info face=\"Test\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
        "spacing=1,1\r\n"
        "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1 packed=0\r\n"
        "page id=0 file=\"" + page + "\"\r\n"
        "chars count=2\r\n"
        "char id=65   x=0     y=0     width=10    height=12    xoffset=1     yoffset=2     xadvance=11    page=0  chnl=0\r\n"
        "char id=86   x=12    y=0     width=8     height=12    xoffset=0     yoffset=2     xadvance=10    page=0  chnl=0\r\n";
    if (kerning) text += "kernings count=1\r\nkerning first=65  second=86  amount=-2\r\n";
    return text;
}

class FontTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // Read from the live context: a configuration made earlier without one knows no limit.
        if (!ZTConfiguration::hasSharedInstance() || ZTConfiguration::sharedConfiguration()->maxTextureSize() == 0) {
            ZTConfiguration::purgeSharedConfiguration();
            ZTConfiguration::sharedConfiguration();
        }
        FNTConfigRemoveCache();
    }
    void TearDown() override { FNTConfigRemoveCache(); }

    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder.file(name), std::ios::binary) << text;
    }

    testpics::ResourceFolder folder;
};

}  // namespace fonttest
