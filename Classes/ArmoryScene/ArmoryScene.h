// The armory's scene: one armory layer. Callers wrap it in a 0.5 s fade.
#pragma once

class ZTScene;

class ArmoryScene {
public:
    // None when the armory's pictures are missing.
    static ZTScene* ArmoryScene_main();
};
