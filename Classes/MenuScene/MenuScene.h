// The main menu: the animated backdrop with the sound switch under the button bar.
#pragma once

class ZTScene;

class MenuScene {
public:
    static ZTScene* MenuScene_main();
};
