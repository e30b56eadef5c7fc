/*
 * Looks up an object group's read data: objects by their "name" entry and the group's own
 * properties by key, plus a one-line description for logs.
 */
#include "ZTTMXObjectGroup.h"

ZTTMXObjectGroup::ZTTMXObjectGroup() { objects_.reserve(10); }

const platform::PropertyList* ZTTMXObjectGroup::objectNamed(std::string_view name) const
{
    // The search runs in file order, so among objects sharing a name the first wins; objects with
    // no "name" entry are passed over.
    for (const platform::PropertyList& object : objects_) {
        const platform::PropertyList* objectName = object.find("name");
        if (objectName && objectName->stringValue() == name) return &object;
    }
    return nullptr;
}

const platform::PropertyList* ZTTMXObjectGroup::propertyNamed(std::string_view name) const
{
    return properties_.find(name);
}

std::string ZTTMXObjectGroup::description() const
{
    return ztFormat("<%s = %08X | Name = %s | Objects = %zu>", className().c_str(), addressTag(), groupName_.c_str(),
                    objects_.size());
}
