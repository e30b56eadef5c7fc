// The banner ad over the bottom strip of the play scene: a 320 × 50 black backing that shows
// the ad server's current ad picture. It fetches the server's configuration reply once, then
// loads the ad page and reloads it at the configured interval, at most nine times after each
// start or resume. Pages are read as data (one link around one picture, see AdPage) and never
// run; the ad's link is followed only when the banner is tapped.
//
// Every download and the refresh timer belong to the view: releasing it or cleaning it up
// cancels them, so nothing arrives afterwards. Main thread only.
#pragma once

#include <string>

#include "ZTLayer.h"
#include "platform/RunLoop.h"
#include "platform/URLLoader.h"

class ZTSprite;

class AltAds : public ZTColorLayer {
public:
    static constexpr int kMaxRefreshes = 9;
    static constexpr size_t kMaxPictureBytes = 256 * 1024;
    static constexpr uint32_t kMaxPictureWidth = 640;
    static constexpr uint32_t kMaxPictureHeight = 100;
    // A platform view lies over the game's frame: the banner takes its taps before any layer.
    static constexpr int kTouchPriority = -1000;

    // A view of `frame`'s size at its origin, added to `parent` when one is given. It fetches
    // from `server` (scheme and host); links containing `networkDomain` also stay inside.
    [[nodiscard]] static AltAds* viewWithFrame(CGRect frame, ZTNode* parent, const std::string& server,
                                               const std::string& networkDomain);
    [[nodiscard]] bool initWithFrame(CGRect frame, ZTNode* parent, const std::string& server,
                                     const std::string& networkDomain);
    ~AltAds() override;

    // The server and network domain of the game's banners: the build settings, unless a test
    // points them elsewhere. An empty server: the game makes no banner and fetches nothing.
    static const std::string& gameServer();
    static const std::string& gameNetworkDomain();
    static void setGameServer(const std::string& server, const std::string& networkDomain);

    void RefreshAd();
    void AdTimerExpired();
    void stopAdTimers();
    void startMyOwnAds();
    void startAdmob();
    void IncrementCurrentAdAndTryNext();

    // Whether a link asked for by the page may load inside the banner; any other web link is
    // opened in the system browser (at most one a second) and refused here.
    bool shouldStartLoad(const std::string& url);

    void cleanup() override;
    void registerWithTouchDispatcher() override;
    bool ztTouchBegan(ZTTouch* touch, ZTEvent* event) override;
    void ztTouchEnded(ZTTouch* touch, ZTEvent* event) override;

    // What tests look at.
    const int* order() const { return AdsArray; }
    int refreshInterval() const { return refreshRate; }
    int refreshCount() const { return refreshRateCount; }
    bool timerPending() const;
    bool loading() const;
    bool configured() const { return AdSet == 2; }
    const std::string& adLink() const { return adLink_; }
    ZTSprite* picture() const { return picture_; }
    int adsShown() const { return adsShown_; }
    int pagesRequested() const { return pagesRequested_; }

private:
    void configurationArrived(const platform::URLResult& result);
    void loadPage(const std::string& url);
    void pageArrived(const platform::URLResult& result);
    void pictureArrived(const platform::URLResult& result, const std::string& link);
    void showPicture(const platform::URLResult& result, const std::string& link);
    void pageFailed(const std::string& why);
    void cancelAll();
    bool containsPoint(ZTTouch* touch);

    platform::RunLoop::TimerId AdTimer = 0;
    ZTNode* AdView = nullptr;  // a child once the first ad has loaded; owned through `adView_`
    int AdSet = 0;
    int AdsArray[3] = {2, 2, 2};
    int CurrentAd = 0;
    bool adTimerShouldStop = false;
    bool loadAdInFrame = false;  // a page the view asked for is loading (its own loads skip link routing)
    int refreshRate = 30;
    int refreshRateCount = 0;
    bool AddedAlready = false;

    Ref<ZTNode> adView_;
    ZTSprite* picture_ = nullptr;  // child of AdView
    std::string server_, networkDomain_, adLink_;
    platform::URLLoader::RequestId configRequest_ = 0, pageRequest_ = 0, pictureRequest_ = 0;
    int adsShown_ = 0, pagesRequested_ = 0;
};
