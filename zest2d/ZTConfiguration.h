// What the GL implementation offers: read once, after the first context exists.
#pragma once

#include <string>

#include "ZTObject.h"
#include "ZTSharedInstance.h"

namespace platform {
class ResourceBundle;
}

class ZTConfiguration : public ZTObject, public ZTSharedInstance<ZTConfiguration> {
public:
    static ZTConfiguration* sharedConfiguration() { return sharedInstance(); }
    static void purgeSharedConfiguration() { purgeSharedInstance(); }

    [[nodiscard]] bool init();

    // Whether the extension string holds `name` as a whole space-separated word.
    bool checkForGLExtension(const std::string& name) const;
    // The same test on any extension list; a null list (no context yet) holds nothing.
    static bool extensionListContains(const char* list, const std::string& name);

    platform::ResourceBundle* loadingBundle() const { return loadingBundle_; }
    void setLoadingBundle(platform::ResourceBundle* bundle) { loadingBundle_ = bundle; }
    int maxTextureSize() const { return maxTextureSize_; }
    int maxModelviewStackDepth() const { return maxModelviewStackDepth_; }
    bool supportsPVRTC() const { return supportsPVRTC_; }
    bool supportsNPOT() const { return supportsNPOT_; }
    bool supportsBGRA8888() const { return supportsBGRA8888_; }
    bool supportsDiscardFramebuffer() const { return supportsDiscardFramebuffer_; }

private:
    platform::ResourceBundle* loadingBundle_ = nullptr;  // not owned: bundles live for the process
    int maxTextureSize_ = 0;
    int maxModelviewStackDepth_ = 0;
    bool supportsPVRTC_ = false;
    bool supportsNPOT_ = false;
    bool supportsBGRA8888_ = false;
    bool supportsDiscardFramebuffer_ = false;
};
