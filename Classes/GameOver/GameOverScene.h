// The game-over screen as the play scene reaches it. Until the real screen exists this
// stand-in shows the score and leads to the menu on a tap.
#pragma once

class ZTScene;

class GameOverScene {
public:
    static ZTScene* GameOver_main();
};
