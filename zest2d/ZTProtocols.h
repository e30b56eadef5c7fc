// The small interfaces that coloured, blended, textured and labelled nodes share.
#pragma once

#include <string>

#include "ZTTypes.h"

class ZTTexture2D;

// Colour and opacity of coloured nodes.
class ZTRGBAProtocol {
public:
    virtual ~ZTRGBAProtocol() = default;
    virtual void setColor(ztColor3B color) = 0;
    virtual ztColor3B color() const = 0;
    virtual GLubyte opacity() const = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    // Nodes that premultiply keep their colour and opacity apart only when asked.
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool doesOpacityModifyRGB() const { return false; }
};

class ZTBlendProtocol {
public:
    virtual ~ZTBlendProtocol() = default;
    virtual void setBlendFunc(ztBlendFunc blendFunc) = 0;
    virtual ztBlendFunc blendFunc() const = 0;
};

class ZTTextureProtocol : public ZTBlendProtocol {
public:
    virtual ZTTexture2D* texture() const = 0;
    virtual void setTexture(ZTTexture2D* texture) = 0;
};

class ZTLabelProtocol {
public:
    virtual ~ZTLabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
};
