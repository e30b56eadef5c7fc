// The play scene's backdrop: the tinted space picture chosen for the run, pulsing stars and
// up to two planets.
#pragma once

#include "ZTLayer.h"

class ZTSprite;

class Background : public ZTNodeCreator<Background, ZTLayer> {
public:
    bool init() override;

    struct Planet {
        const char* file;
        int xRange, xOffset, yOffset;
    };

    int planetChoice() const { return rand_planet; }
    int starCount() const { return starCount_; }

private:
    void addPlanet(const Planet& planet);

    ZTSprite* bg_main = nullptr;
    ZTSprite* planet01 = nullptr;
    int rand_planet = 0;
    int starCount_ = 0;
};
