/*
 * Runs the first scene's layer. init starts the social client with whatever credentials are set at
 * that moment and picks the run's backdrop picture and tint into the game state. It then draws the
 * launch picture at once and loads every picture and effect, while a 0.3 s timer waits. switchover
 * runs once: it starts the music and fades to the menu. Startup_main wraps the layer in a scene at
 * z 1. addTintedBackdrop reads the chosen backdrop from the game state, so this init has to come
 * first.
 */
#include "StartupScene.h"

#include <memory>
#include <string>

#include "GameScene/GameState.h"
#include "MenuScene/MenuScene.h"
#include "MenuScene/Music.h"
#include "SimpleAudioEngine.h"
#include "SocialService/SampleHubDelegate.h"
#include "ZTDirector.h"
#include "ZTMacros.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"
#include "ZTTransitionScene.h"
#include "ZapnikBuildSettings.h"
#include "platform/PropertyList.h"
#include "platform/Random.h"
#include "platform/RatePrompt.h"
#include "platform/SocialGamingService.h"

namespace {

// Loaded into the texture cache in this order; pictures() exposes the same list.
constexpr const char* kPictures[] = {
    "alien01and02_map.png", "alien03_map.png", "alien04_map.png", "bg_ship.png", "button_continue.png",
    "button_continue_green.png", "button_icon.png", "button_icon_gray.png", "button_minus.png",
    "button_minus_gray.png", "button_plus.png", "button_plus_gray.png", "button_shadows.png", "header_armory.png",
    "icon_clone.png", "icon_firepower.png", "icon_lightning.png", "icon_locked.png", "icon_rapidfire.png",
    "icon_rotation.png", "icon_sprayer.png", "wp_capsule.png", "wp_dot_0.png", "wp_dot_1.png", "wp_dot_2.png",
    "wp_dot_3.png", "bg_game.png", "bg_game02.png", "bg_game03.png", "blackbg.png", "whitebg.png", "alien04a.png",
    "alien04a_special.png", "alien04b.png", "alien04b_special.png", "alien04c.png", "alien04c_special.png",
    "alien04d_special.png", "glowing_bullet.png", "glowing_bullet_big.png", "button_credits_green.png",
    "button_menu.png", "button_menu_green.png", "button_moregames.png", "button_moregames_green.png",
    "button_play_green.png", "button_scores.png", "button_scores_green.png", "fps_images.png", "zest2D_photo.png",
    "qd_photo.png", "title_credits.png", "dialogue_01.png", "dialogue_01_right.png", "dialogue_02.png",
    "dialogue_02_right.png", "dialogue_03.png", "dialogue_03_right.png", "dialogue_04.png", "dialogue_04_right.png",
    "dialogue_05.png", "dialogue_05_right.png", "earth01.png", "earth02.png", "earth03.png", "earth04.png",
    "ship01.png", "ship01a.png", "ship01b.png", "ship01c.png", "balloon_bflready.png", "bfl.png", "BFLicon.png",
    "char_zapnik.png", "dots_five.png", "meteor01.png", "meteor02.png", "item_necktie.png", "meteor03.png",
    "planet01.png", "planet02.png", "sat_map.png", "si_bfl.png", "si_earthlife.png", "si_freezebomb.png",
    "si_smartbomb.png", "si_weaponpoint.png", "title_gameover.png", "tweet_balloon.png", "button_taphere_green.png",
    "button_taphere.png", "button_help.png", "bg_help02.png", "bg_help.png", "help_earthlife.png", "help_bfl.png",
    "help_weaponpoint.png", "help_freezebombs.png", "help_pwnecktie.png", "help_smartbombs.png", "lifebar.png",
    "button_credits.png", "button_play.png", "button_soundoff.png", "button_soundon.png", "splash_zapnik.png",
    "title_zapnik.png", "button_gx.png", "button_plix.png", "button_hopplet.png", "title_coolgames.png", "panel.png",
    "fire.png", "sample_ad.png", "stars01.png", "stars02.png", "stars03.png", "stars04.png", "stars05.png",
    "stars06.png", "Default.png", "statbar.png",
};
// Breaks the build if an entry is added or dropped without this count changing.
static_assert(std::size(kPictures) == 122);

// Preloaded by init through the audio engine's buffer manager; effects() exposes the same list.
constexpr const char* kEffects[] = {
    "freezebomb.wav", "lightning.wav", "bfl_start.wav", "button.wav", "error.wav", "explode.wav",
    "gameover.wav", "laser.wav", "upgrade_downgrade.wav", "sprayer.wav", "zapnik_boss.wav", "grab_item.wav",
};

// These are views, not copies, so what they point at must stay valid until initializeSocialClient
// has passed it on.
std::string_view productKey = zapnik::build::kSocialProductKey;
std::string_view productSecret = zapnik::build::kSocialProductSecret;

void initializeSocialClient()
{
    platform::PropertyList settings = platform::PropertyList::dictionary();
    // The client's settings are handed over once at start. The delegate created below pauses the
    // director while the client's dashboard is shown.
    settings.set(platform::kSocialSettingDashboardOrientation, platform::PropertyList::integer(3));
    settings.set(platform::kSocialSettingInvertNotifications, platform::PropertyList::boolean(true));
    settings.set(platform::kSocialSettingPromptToPostAchievementUnlock, platform::PropertyList::boolean(true));
    settings.set(platform::kSocialSettingDisableUserGeneratedContent, platform::PropertyList::boolean(true));
    platform::SocialGamingService::shared().initialize(productKey, productSecret, "Zapnik", std::move(settings),
                                                       std::make_shared<SampleHubDelegate>());
}

}  // namespace

std::span<const char* const> Startup::pictures() { return kPictures; }
std::span<const char* const> Startup::effects() { return kEffects; }

void Startup::setSocialCredentials(std::string_view key, std::string_view secret)
{
    // Has effect only when called before init, since init is when the client is initialized.
    productKey = key;
    productSecret = secret;
}

bool Startup::init()
{
    if (!ZTLayer::init()) return false;
    initializeSocialClient();

    GameState& g = game;
    // The low bit of one draw plus one, so rand_bg is 1 or 2.
    g.rand_bg = int(platform::gameRandom() & 1) + 1;
    // Each tint channel is a remainder of 0..154 plus 100, giving 100..254, so no channel drops
    // below 100.
    g.rand_bg_rgb1 = int(platform::gameRandom() % 155) + 100;
    g.rand_bg_rgb2 = int(platform::gameRandom() % 155) + 100;
    g.rand_bg_rgb3 = int(platform::gameRandom() % 155) + 100;
    // The freeze and thaw of the music follow the player's switch from the start.
    g.volume_on = !Music::switchedOff();

    ZTDirector* director = ZTDirector::sharedDirector();
    director->setDisplayFPS(false);
    launchPicture_ = ZTSprite::spriteWithFile("Default.png");
    if (launchPicture_) {
        const CGSize win = director->winSize();
        // A quarter turn, centred on the window.
        launchPicture_->setRotation(-90);
        launchPicture_->setPosition({win.width / 2, win.height / 2});
        addChild(launchPicture_);
        // On screen from the moment the window opens, as the handheld shows it, while the rest
        // loads; the scene's own first frame then looks the same.
        director->drawNodeNow(this);
    }
    // switchover is due after 0.3 s; the loading below runs within init itself, before any
    // scheduled tick can fire.
    schedule(zt_selector(Startup, switchover), 0.3f);

    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    // Sets the shared sound engine's master gain, which applies to every effect.
    audio->setEffectsVolume(2.5f);
    ZTTextureCache* cache = ZTTextureCache::sharedTextureCache();
    for (const char* picture : kPictures) {
        // A picture that fails to load is logged and skipped, and startup carries on.
        if (!cache->addImage(picture)) ztLog("Zapnik: the picture %s could not be loaded", picture);
    }
    for (const char* effect : kEffects) audio->preloadEffect(effect);
    platform::RatePrompt::appLaunched();
    return true;
}

void Startup::switchover(float)
{
    Music::playUnlessSwitchedOff();
    // Unscheduled on its first run, so the timer fires only once.
    unschedule(zt_selector(Startup, switchover));
    // If the menu cannot be made, the launch scene stays on screen, and the music has already
    // started.
    if (ZTScene* menu = MenuScene::MenuScene_main())
        ZTDirector::sharedDirector()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, menu));
}

ZTScene* StartupScene::Startup_main()
{
    ZTScene* scene = ZTScene::node();
    Startup* layer = Startup::node();
    // Null when either part fails, so callers can decline to switch.
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 1);
    return scene;
}
