/*
 * Builds a label from text and font settings and turns each new string into a fresh texture that
 * the inherited sprite shows. Both factories hand one initWithString overload to ztCreate. The
 * short init forwards to the long one with a zero box and left alignment. The long one stores the
 * box, alignment and font before calling setString, because setString reads those fields to render
 * the text.
 */
#include "ZTLabel.h"

#include "ZTException.h"

ZTLabel* ZTLabel::labelWithString(const std::string& string, CGSize dimensions, ZTTextAlignment alignment,
                                  const std::string& fontName, float fontSize)
{
    // The cast picks the five-argument initWithString, since the address of an overloaded member
    // function must name one overload.
    return ztCreate<ZTLabel>(static_cast<bool (ZTLabel::*)(const std::string&, CGSize, ZTTextAlignment,
                                                           const std::string&, float)>(&ZTLabel::initWithString),
                             string, dimensions, alignment, fontName, fontSize);
}

ZTLabel* ZTLabel::labelWithString(const std::string& string, const std::string& fontName, float fontSize)
{
    return ztCreate<ZTLabel>(
        static_cast<bool (ZTLabel::*)(const std::string&, const std::string&, float)>(&ZTLabel::initWithString), string,
        fontName, fontSize);
}

bool ZTLabel::init()
{
    ZTException::raise("LabelInit", "Use initWithString:dimensions:aligment:fontName:font instead");
}

bool ZTLabel::initWithString(const std::string& string, CGSize dimensions, ZTTextAlignment alignment,
                             const std::string& fontName, float fontSize)
{
    // The sprite is set up first; if that fails, no label field is written.
    if (!ZTSprite::init()) return false;
    dimensions_ = dimensions;
    alignment_ = alignment;
    fontName_ = fontName;
    fontSize_ = fontSize;
    // This must come after the four stores above, because setString renders with dimensions_,
    // alignment_, fontName_ and fontSize_.
    setString(string);
    return true;
}

bool ZTLabel::initWithString(const std::string& string, const std::string& fontName, float fontSize)
{
    // A box of (0, 0) makes setString take the unboxed path, so the texture is sized to the text.
    return initWithString(string, CGSizeZero, kZTTextAlignmentLeft, fontName, fontSize);
}

void ZTLabel::setString(const std::string& string)
{
    string_ = string;
    // A nonzero width or height is enough to count as a box: dimensions of (100, 0) select the
    // boxed texture even though the height is zero.
    const bool boxed = dimensions_.width != 0 || dimensions_.height != 0;
    Ref<ZTTexture2D> texture;
    // The text texture refuses empty text; there is nothing to show then.
    if (!string.empty()) {
        texture = boxed ? ztMake<ZTTexture2D>(static_cast<bool (ZTTexture2D::*)(const std::string&, CGSize, ZTTextAlignment,
                                                                                  const std::string&, float)>(
                                                  &ZTTexture2D::initWithString),
                                              string, dimensions_, alignment_, fontName_, fontSize_)
                        : ztMake<ZTTexture2D>(static_cast<bool (ZTTexture2D::*)(const std::string&, const std::string&,
                                                                                  float)>(&ZTTexture2D::initWithString),
                                              string, fontName_, fontSize_);
    }
    // The sprite holds the only reference once `texture` goes.
    setTexture(texture);
    if (texture) {
        // The rect spans the whole texture, so the sprite's quad and its content size follow the
        // rendered text's size.
        setTextureRect({CGPointZero, texture->contentSize()});
    } else {
        // A quad of no area draws nothing; a boxed label still measures its box.
        setTextureRect({CGPointZero, CGSizeZero});
        if (boxed) setContentSize(dimensions_);
    }
}

std::string ZTLabel::description() const
{
    // Only the class name, address tag and font settings are printed; the text itself is not.
    return ztFormat("<%s = %08X | FontName = %s, FontSize = %.1f>", className().c_str(), addressTag(),
                    fontName_.c_str(), double(fontSize_));
}
