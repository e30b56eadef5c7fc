// The first scene: the launch picture, shown as soon as it is made, while the social client
// starts, the run's backdrop is chosen and every picture and effect is loaded; 0.3 s after it
// runs the music starts (unless switched off) and the menu fades in.
#pragma once

#include <span>
#include <string_view>

#include "ZTLayer.h"

class ZTScene;
class ZTSprite;

class StartupScene {
public:
    static ZTScene* Startup_main();
};

class Startup : public ZTNodeCreator<Startup, ZTLayer> {
public:
    // What the scene loads, in loading order.
    static std::span<const char* const> pictures();
    static std::span<const char* const> effects();

    // The social client's credentials (the build's unless a test sets others).
    static void setSocialCredentials(std::string_view productKey, std::string_view productSecret);

    bool init() override;
    void switchover(float);

    ZTSprite* launchPicture() const { return launchPicture_; }

private:
    ZTSprite* launchPicture_ = nullptr;
};
