// The scenes and parts the screens around a game take from the menu's side, each behind one
// call so that the real one replaces its stand-in in one place.
#pragma once

class ZTLayer;
class ZTScene;

namespace screenflow {

// The main menu.
ZTScene* menuScene();

// The animated backdrop under the credits and more-games screens, with its back zones.
ZTLayer* backdropLayer();

// The menu's button bar as the credits and more-games screens carry it, their own button shown
// pressed and inert.
enum class BarScreen { Credits, MoreGames };
void addButtonBar(ZTLayer* screen, BarScreen current);

}  // namespace screenflow
