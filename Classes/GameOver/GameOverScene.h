// The game-over screen's scene: one game-over layer. The status bar fades to it.
#pragma once

class ZTScene;

class GameOverScene {
public:
    // None when the screen's pictures are missing.
    static ZTScene* GameOver_main();
};
