// The state that the play scene, the armory, the game-over screen and the front end share:
// one process-wide record, read and written on the main thread only. Each field keeps the
// value it has at process start until a writer changes it.
#pragma once

class ZTAction;

struct GameState {
    // --- Weapon and armory settings ---
    int button1 = 0;  // clone level 0..3
    int button2 = 0;  // rapid-fire level 0..3
    int button3 = 0;  // lightning level 0..3
    int button4 = 0;  // rotation-speed level 0..3
    int button5 = 0;  // sprayer level 0..3
    int button6 = 0;  // fire-power level 0..3
    int PointsUpgrade = 0;  // unspent weapon points
    int iNumShips = 1;      // ships in the ring, 1..4
    int iShipSpeed = 8;     // seconds for one full turn of the ring
    int FirePower = 0;      // 3 selects the large bullet
    float bullet_speed = 0.8f;  // seconds between two volleys
    float shotspeed = 2.0f;     // seconds a bullet takes to its target point
    int LightningUpgrade = 0;
    int SprayerUpgrade = 0;
    bool UpdateShips = false;  // the ship count changed in the armory
    int StartUps = 0;          // armory entries since the current game was set up
    bool enbl_lightning = false;
    bool enbl_sprayer = false;
    bool JT_as = false;
    int offsetNumY = 9;
    float scaleButton = 0;
    float scaleButton_Contine = 0;

    // --- Play state ---
    float speed = 25.0f;         // seconds an alien needs to reach the Earth
    float alienshipsNum = 3.0f;  // seconds between two alien spawns
    bool alienshipsSpawmTime = false;  // the spawn interval changed
    int HitsToEarth = 0;
    int HealthUpdateNum = 0;  // hits shown by the health bar; 10 ends the game
    bool HealthUpdate = false;
    bool EarthUpdate = false;
    int rand_turn = 360;
    bool isArmoryScreen = false;
    bool WentToGameScene = false;
    bool GameStartUp = false;
    bool SmartBombing = false;
    bool BFL = false;
    int BFLNum = 0;
    bool BFL_upd = false;
    bool WP_upd = false;
    int AliensShotAt = 0;
    int AliensShotAtTalking = 0;
    int MeteorsExploded = 0;
    int SatsExploded = 0;
    int ItemsPickedUp = 0;
    int bossesHit = 0;
    int BFLCompleted = 0;
    int smartbombsCollected = 0;
    int FPNeeded = 0;  // Earth-life items waiting to heal one hit each
    bool FreezeBombUpdateShips = false;
    int speed2 = 0;
    int rand_ship = 0;
    float randomSound = 0;

    // --- Clock, score and hand-over flags ---
    int seconds = 0;
    int minutes = 0;
    int score = 0;
    int smartbombs = 3;
    bool SmartBombs_upd = false;
    bool GameOver = false;
    bool BossesUpdate = false;
    int BossesUpdateTime = 0;
    bool isArmoryScreen2 = false;
    bool allReady = false;
    int secondsTotal = 0;

    // --- Front end ---
    bool volume_on = true;
    int rand_bg = 0;
    int rand_bg_rgb1 = 0;
    int rand_bg_rgb2 = 0;
    int rand_bg_rgb3 = 0;
    int finalscore = 0;
    bool ClickedPlay = false;
    float button_scale_mainscene = 1.1f;
    float button_scale_menu = 0;
    float button_scale = 0;
    float button_scale_moregames = 0;
    float delayTimeStart = 0;

    // --- Scratch values of the animated backdrops ---
    float random_time_jumpers = 0;
    int random_height_jumpers = 0;
    int random_time_void_jumpers = 0;
    int objs_move_x = 0, objs_move_y = 0, objs_spawn_x = 0, objs_spawn_y = 0;
    int rand_speed_ba_sat = 0;
    ZTAction* moveAction_sat = nullptr;  // not retained
    float random_time_jumpers_menu = 0;
    int random_height_jumpers_menu = 0;
    int random_time_void_jumpers_menu = 0;
    int objs_move_x_menu = 0, objs_move_y_menu = 0, objs_spawn_x_menu = 0, objs_spawn_y_menu = 0;
    int rand_speed_menu_sat = 0;
    ZTAction* moveAction_sat_menu = nullptr;  // not retained
    int objs_move_x_go = 0, objs_move_y_go = 0, objs_spawn_x_go = 0, objs_spawn_y_go = 0;
};

// The one shared record.
inline GameState game;

// Puts the record in the state of a new game about to be built: the armory's new-game
// settings, StartUps 1, the clock, score and smart bombs of a new game, and the values a
// finished game would otherwise hand on (waiting heals, a pending spawn change, flags of the
// last end).
void gameStateNewGame();
