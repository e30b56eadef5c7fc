// The play scene: backdrop, play layer and status bar.
#pragma once

class ZTScene;

class GameScene {
public:
    static ZTScene* scene();
};
