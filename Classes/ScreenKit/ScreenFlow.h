// The scenes the screens around a game lead to that live elsewhere, each behind one call so
// that the real one replaces its stand-in in one place.
#pragma once

class ZTScene;

namespace screenflow {

// The main menu. Until it exists, a stand-in whose tap opens the armory as the menu's play
// button does when no game is in progress.
ZTScene* menuScene();

}  // namespace screenflow
