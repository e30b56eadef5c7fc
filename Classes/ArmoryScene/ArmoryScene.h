// The armory as the play scene reaches it. Until the real screen exists this stand-in shows
// a notice over black and, on a tap, pops back into the paused game as the continue button does.
#pragma once

class ZTScene;

class ArmoryScene {
public:
    static ZTScene* ArmoryScene_main();
};
