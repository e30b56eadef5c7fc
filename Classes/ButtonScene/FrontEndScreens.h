// The screens the menu's bar leads to, each made in one place.
#pragma once

class ZTScene;

ZTScene* armoryScreen();
ZTScene* creditsScreen();
ZTScene* moreGamesScreen();
ZTScene* helpScreen();
