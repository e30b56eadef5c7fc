#include "ZTOrientedTransitionScene.h"

bool ZTOrientedTransitionScene::initWithDuration(float duration, ZTScene* scene)
{
    return initWithDuration(duration, scene, 0);
}

bool ZTOrientedTransitionScene::initWithDuration(float duration, ZTScene* scene, int32_t orientation)
{
    // Set first: the base initialiser calls sceneOrder, which may read it.
    orientation_ = orientation;
    return ZTTransitionScene::initWithDuration(duration, scene);
}
