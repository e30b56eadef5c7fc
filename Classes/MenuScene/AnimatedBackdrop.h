// The animated space backdrop that the menu and the credits and more-games screens share:
// the run's tinted picture, pulsing stars, ten aliens hopping in place, meteors drifting
// across every 0.6 s and a satellite crossing every 15 s. Each screen keeps its own
// process-wide scratch values (the last spawn and jump draws), so the two never mix.
#pragma once

#include "ZTLayer.h"
#include "ZTSpriteFrame.h"
#include "ZTTexture2D.h"

class ZTAction;
class ZTSprite;

class AnimatedBackdrop : public ZTLayer {
public:
    // The last values drawn, kept for the whole process by each kind of screen.
    struct Scratch {
        float* random_time_jumpers;
        int* random_height_jumpers;
        int* random_time_void_jumpers;
        int* objs_spawn_x;
        int* objs_spawn_y;
        int* objs_move_x;
        int* objs_move_y;
        int* rand_speed_sat;
        ZTAction** moveAction_sat;  // the action is not retained
    };

    // How a screen builds it.
    struct Style {
        ZTTexture2DPixelFormat starsFormat;
        ZTTexture2DPixelFormat aliensFormat;
        float starDensity;     // window width² divided by this gives the base star count
        float jumpLeadDelay;   // seconds before each alien's own start delay (0: none)
    };

    static constexpr int kJumpers = 10;
    static constexpr int kSatelliteFrames = 8;

    // One meteor from a random edge to a random edge.
    void updateObjects(float);
    // One satellite across the screen.
    void updateSats(float);
    // Starts a node's endless hopping in place.
    void AlienJumping(ZTNode* node);
    void removeSprite(ZTNode* node);

    ZTSprite* alienJumper(int i) const { return alien_jumpers[i]; }
    int starCount() const { return starCount_; }
    ZTSprite* backdrop() const { return backdrop_; }

protected:
    // Everything but the screen's own parts, with the spawners scheduled; the screen's
    // process-wide values are kept in `scratch`.
    void buildBackdrop(const Style& style, const Scratch& scratch);

    ZTSprite* alien_jumpers[kJumpers] = {};
    Ref<ZTSpriteFrame> frames[kSatelliteFrames];

private:
    void addJumpers(float leadDelay);

    Scratch scratch_ = {};
    ZTSprite* backdrop_ = nullptr;
    int starCount_ = 0;
};
