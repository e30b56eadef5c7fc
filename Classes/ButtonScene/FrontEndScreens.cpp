/*
 * Sends each of the bar's four destinations to its scene's static maker, which keeps the scene
 * headers out of the bar's code.
 */
#include "FrontEndScreens.h"

#include "ArmoryScene/ArmoryScene.h"
#include "Credits/CreditsScene.h"
#include "Help/HelpScene.h"
#include "MoreGames/MoreGamesScene.h"

ZTScene* armoryScreen() { return ArmoryScene::ArmoryScene_main(); }

ZTScene* creditsScreen() { return CreditsScene::CreditsScene_main(); }

ZTScene* moreGamesScreen() { return MoreGamesScene::MoreGamesScene_main(); }

ZTScene* helpScreen() { return HelpScene::HelpScene_main(); }
