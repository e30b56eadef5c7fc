// A TMX object group: named objects (rectangles with a name, a type and properties) and the
// group's own properties, kept for the caller to query; nothing of it is drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ZTGeometry.h"
#include "ZTObject.h"
#include "platform/PropertyList.h"

class ZTTMXObjectGroup : public ZTObject {
public:
    ZTTMXObjectGroup();
    [[nodiscard]] bool init() { return true; }

    // The first object whose "name" is `name`, or null.
    const platform::PropertyList* objectNamed(std::string_view name) const;
    // The group property's value, or null.
    const platform::PropertyList* propertyNamed(std::string_view name) const;

    std::string description() const override;

    const std::string& groupName() const { return groupName_; }
    void setGroupName(std::string name) { groupName_ = std::move(name); }
    // In pixels.
    CGPoint positionOffset() const { return positionOffset_; }
    void setPositionOffset(CGPoint offset) { positionOffset_ = offset; }
    // Each a dictionary with "name", "type", "x", "y", "width", "height" and its properties.
    std::vector<platform::PropertyList>& objects() { return objects_; }
    const std::vector<platform::PropertyList>& objects() const { return objects_; }
    platform::PropertyList& properties() { return properties_; }
    const platform::PropertyList& properties() const { return properties_; }

private:
    std::string groupName_;
    CGPoint positionOffset_;
    std::vector<platform::PropertyList> objects_;
    platform::PropertyList properties_;
};
