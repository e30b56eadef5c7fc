#include "GameState.h"

void gameStateNewGame()
{
    GameState& g = game;
    g.StartUps = 1;
    g.PointsUpgrade = 3;
    g.button1 = g.button2 = g.button3 = g.button4 = g.button5 = g.button6 = 0;
    g.UpdateShips = false;
    g.bullet_speed = 0.8f;
    g.shotspeed = 2.0f;
    g.iNumShips = 1;
    g.FirePower = 0;
    g.iShipSpeed = 8;
    g.SprayerUpgrade = 0;
    g.LightningUpgrade = 0;
    g.WentToGameScene = false;
    g.enbl_lightning = g.enbl_sprayer = g.JT_as = false;
    g.offsetNumY = 9;

    // Clock, score and bombs start anew here, whatever number of armory visits comes before
    // the play scene.
    g.seconds = g.minutes = g.score = 0;
    g.smartbombs = 3;
    g.SmartBombs_upd = g.GameOver = g.allReady = g.BossesUpdate = false;
    g.BossesUpdateTime = 0;

    g.FPNeeded = 0;
    g.FreezeBombUpdateShips = false;
    g.alienshipsSpawmTime = false;
    g.HealthUpdate = false;
    g.isArmoryScreen2 = false;
}
