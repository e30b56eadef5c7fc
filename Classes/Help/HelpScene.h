// The two-page help: page two fades in over page one on a tap, and a tap on page two opens the
// armory. Opening it records that the help was shown.
#pragma once

#include "ZTLayer.h"

class ZTScene;
class ZTSprite;

class HelpScene {
public:
    // None when the help's pictures are missing.
    static ZTScene* HelpScene_main();
};

class HelpMain : public ZTNodeCreator<HelpMain, ZTLayer> {
public:
    bool init() override;
    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void removeSprite(ZTNode* node);

    ZTSprite* firstPage() const { return helpImage; }
    ZTSprite* secondPage() const { return helpImage2; }

private:
    ZTSprite* helpImage = nullptr;
    ZTSprite* helpImage2 = nullptr;
    bool leaving_ = false;
};
