// Small pieces the screens around a game share: a node's bounds, adding a picture, the run's
// tinted backdrop and stars, colours, and the scenes the screens lead to.
#pragma once

#include "ZTScene.h"
#include "ZTTypes.h"

class ZTNode;
class ZTScene;
class ZTSprite;

namespace screenkit {

// The colours the screens' texts and pressed pictures take.
inline constexpr ztColor3B kWhite = {255, 255, 255};
inline constexpr ztColor3B kGreen = {0, 255, 0};
inline constexpr ztColor3B kYellow = {255, 255, 0};
inline constexpr ztColor3B kPressedGrey = {135, 135, 135};

// The node's full bounds: position − content size / 2, content size.
CGRect fullBounds(ZTNode* node);
bool touches(ZTNode* node, CGPoint point);

// A picture at a place, added to `parent` at z; none (and nothing added) when it is missing.
ZTSprite* addSprite(ZTNode* parent, const char* file, CGPoint at, int z = 0);

// The backdrop picture chosen for the run, tinted, at the window's centre; none when no
// picture was chosen.
ZTSprite* addTintedBackdrop(ZTNode* parent, int z = 0);

// The game's uniform random draw modulo n.
int randomBelow(int n);

// The pulsing stars of the starry backdrops, scattered over the window at z; returns how many.
// The window's width squared divided by `density` gives the base count.
int addPulsingStars(ZTNode* parent, int z, float density = 2600);

// Replaces the running scene, inside a 0.5 s fade when asked; a scene that could not be made
// (its pictures missing) is logged and the running one stays. True when the switch was asked.
bool replaceScene(ZTScene* scene, bool fade = true);

// A new scene holding a new layer of the kind at z; none when the layer cannot be made.
template <class Layer>
ZTScene* sceneWith(int z)
{
    ZTScene* scene = ZTScene::node();
    Layer* layer = Layer::node();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, z);
    return scene;
}

// The same with a layer under it at z 1 and the new layer at z 2.
template <class Layer>
ZTScene* sceneOver(ZTNode* under)
{
    ZTScene* scene = sceneWith<Layer>(2);
    if (!scene || !under) return nullptr;
    scene->addChild(under, 1);
    return scene;
}

}  // namespace screenkit
